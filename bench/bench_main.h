// The frame of every benchmark program's main():
//
//   int main(int argc, char** argv) {
//       bench::Program<QApplication> p(argc, argv);  // or QGuiApplication,
//       if (!p.openStation()) return 1;              // QCoreApplication
//       ... the program's own set-up on p.root() ...
//       p.run();
//       ... its tear-down ...
//   }
//
// A program with windows or pictures runs on the offscreen platform unless
// the environment names one.
#pragma once

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QString>
#include <QTemporaryDir>
#include <memory>
#include <type_traits>

#include "bench/big_station.h"
#include "platform/settings.h"

namespace bench {

template <class App = QCoreApplication>
class Program {
public:
    // The application object, then the benchmark's own flags out of argv.
    Program(int& argc, char** argv) : platform_(choosePlatform()), app_(argc, argv) {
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

    void run() {
        benchmark::RunSpecifiedBenchmarks();
        benchmark::Shutdown();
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
    QString root_;
    std::unique_ptr<QTemporaryDir> copy_;
};

}  // namespace bench
