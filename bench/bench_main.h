// The frame of every benchmark program's main():
//
//   int main(int argc, char** argv) {
//       bench::Program<QApplication> p(argc, argv);  // or QGuiApplication,
//       if (!p.openStation()) return 1;              // QCoreApplication
//       ... the program's own set-up on p.root() ...
//       const int status = p.run();
//       ... its tear-down ...
//       return status;
//   }
//
// A program with windows or pictures runs on the offscreen platform unless
// the environment names one. Its message boxes are answered by nobody and
// kept (bench/work_done.h): a benchmark whose step showed one has failed.
#pragma once

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QString>
#include <QTemporaryDir>
#include <cstdio>
#include <memory>
#include <set>
#include <string>
#include <type_traits>
#include <vector>

#include "bench/big_station.h"
#include "bench/work_done.h"
#include "platform/settings.h"

namespace bench {

// Shows every report as the flags chose and keeps the names of the
// benchmarks that ended in SkipWithError: Google Benchmark's own main ends
// with 0 after them, and a refusal would pass as a fast figure.
class FailureCount final : public benchmark::BenchmarkReporter {
public:
    explicit FailureCount(benchmark::BenchmarkReporter& shown) : shown_(shown) {}
    bool ReportContext(const Context& context) override { return shown_.ReportContext(context); }
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& r : runs)
            if (r.error_occurred) failed_.insert(r.benchmark_name());
        shown_.ReportRuns(runs);
    }
    void Finalize() override { shown_.Finalize(); }
    const std::set<std::string>& failed() const { return failed_; }

private:
    benchmark::BenchmarkReporter& shown_;
    std::set<std::string> failed_;
};

template <class App = QCoreApplication>
class Program {
public:
    // The application object, then the benchmark's own flags out of argv.
    Program(int& argc, char** argv)
        : platform_(choosePlatform()), app_(argc, argv), argc_(argc), argv_(argv) {
        benchmark::Initialize(&argc, argv);
    }
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;

    // The large station, generated when missing, and the program's settings
    // loaded from its orva.ini (the database key among them); false when
    // there is no station.
    bool openStation() {
        root_ = stationRoot();
        if (!ensureStation(root_)) return false;
        platform::Settings::instance().load(root_ + "/orva.ini");
        return true;
    }
    const QString& root() const { return root_; }

    // openStation(), then a copy of the station's database in a temporary
    // folder: the benchmarks work on the copy, never on the cached station.
    bool openStationCopy() {
        if (!openStation()) return false;
        copy_ = std::make_unique<QTemporaryDir>();
        return copy_->isValid() && copyStationDatabase(root_, copy_->path());
    }
    QString copyFolder() const { return copy_ ? copy_->path() : QString(); }

    // The boxes the program's steps showed (bench/work_done.h).
    Boxes& boxes() { return boxes_; }

    // Runs the benchmarks the flags chose. The exit status: 0 when each of
    // them did its work; 1 when one failed, when the set-up already showed a
    // box, when no benchmark matched the filter or a flag was not understood.
    int run() {
        if (benchmark::ReportUnrecognizedArguments(argc_, argv_)) return 1;
        if (const QString told = boxes_.takeShown(); !told.isEmpty()) {
            std::fprintf(stderr, "the set-up showed: %s\n", qPrintable(told));
            return 1;
        }
        const std::unique_ptr<benchmark::BenchmarkReporter> shown(
            benchmark::CreateDefaultDisplayReporter());
        FailureCount count(*shown);
        const std::size_t matched = benchmark::RunSpecifiedBenchmarks(&count);
        benchmark::Shutdown();
        if (matched == 0) return 1;  // the library has said so
        if (count.failed().empty()) return 0;
        std::fprintf(stderr, "%zu benchmark(s) did not do their work:", count.failed().size());
        for (const std::string& name : count.failed()) std::fprintf(stderr, " %s", name.c_str());
        std::fprintf(stderr, "\n");
        return 1;
    }

private:
    static bool choosePlatform() {
        if constexpr (!std::is_same_v<App, QCoreApplication>) {
            if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
                qputenv("QT_QPA_PLATFORM", "offscreen");
        }
        return true;
    }

    bool platform_;  // set before the application object reads it
    App app_;
    int& argc_;
    char** argv_;
    Boxes boxes_;
    QString root_;
    std::unique_ptr<QTemporaryDir> copy_;
};

}  // namespace bench
