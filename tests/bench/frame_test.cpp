// A benchmark program on bench::Program ends with a non-zero status whenever
// it timed no work: Google Benchmark's own main ends with 0 after a
// SkipWithError, and a refusal would pass as a fast figure.
#include <gtest/gtest.h>

#include <QProcess>
#include <QProcessEnvironment>

namespace {

// Each case starts the program at FRAME_PROGRAM, whose benchmarks are those of frame_program.cpp,
// as a process of its own. The last two cases show that a filter matching nothing and a flag the
// frame does not know also fail, and that the offending text appears on standard error.
TEST(BenchFrame, AProgramThatTimedNoWorkFails) {
    const struct {
        const char* name;
        QStringList arguments;
        bool setUpShowsABox;
        const char* told;  // on standard error
    } cases[] = {
        {"a benchmark that did none of its work",
         {"--benchmark_filter=BM_DoesNothing"},
         false,
         "did not do their work: BM_DoesNothing"},
        {"a benchmark whose step showed a box",
         {"--benchmark_filter=BM_ShowsABox"},
         false,
         "did not do their work: BM_ShowsABox"},
        {"a benchmark whose step asked for input",
         {"--benchmark_filter=BM_AsksForInput"},
         false,
         "did not do their work: BM_AsksForInput"},
        {"a benchmark whose step asked for a file",
         {"--benchmark_filter=BM_AsksForAFile"},
         false,
         "did not do their work: BM_AsksForAFile"},
        {"one that did none among one that did",
         {"--benchmark_filter=BM_Works|BM_DoesNothing"},
         false,
         "1 benchmark(s) did not do their work: BM_DoesNothing"},
        {"a set-up that showed a box",
         {"--benchmark_filter=BM_Works"},
         true,
         "the set-up showed: 系统参数表CanShuA没有数据"},
        {"a filter that matches nothing", {"--benchmark_filter=BM_Stores"}, false, "BM_Stores"},
        {"a misspelt flag", {"--benchmark_filer=BM_Works"}, false, "--benchmark_filer"},
    };
    for (const auto& c : cases) {
        // All cases share the same checks, so the trace is what names the failing case.
        SCOPED_TRACE(c.name);
        QProcess p;
        // The process gets the test's own environment. SET_UP_SHOWS_A_BOX is added only for the
        // set-up case, and the program checks only whether it is set, not its value.
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        if (c.setUpShowsABox) env.insert(QStringLiteral("SET_UP_SHOWS_A_BOX"), QStringLiteral("1"));
        p.setProcessEnvironment(env);
        p.start(QStringLiteral(FRAME_PROGRAM), c.arguments);
        // This is an ASSERT so that a program still running after 30 seconds ends the case, and
        // nothing is read from a process that has not finished.
        ASSERT_TRUE(p.waitForFinished(30000));
        // Standard error is read once and printed with each check, so a failure shows what the
        // program said.
        const QString err = QString::fromUtf8(p.readAllStandardError());
        // A normal exit is required so that a crash does not pass as a refusal.
        EXPECT_EQ(p.exitStatus(), QProcess::NormalExit) << err.toStdString();
        // The exit code must be exactly 1, not just any non-zero value.
        EXPECT_EQ(p.exitCode(), 1) << err.toStdString();
        EXPECT_TRUE(err.contains(QString::fromUtf8(c.told))) << err.toStdString();
    }
}

}  // namespace
