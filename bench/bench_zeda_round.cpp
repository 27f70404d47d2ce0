// A wired two-unit round of the real control against the simulated host
// unit, at time scale 1. Reports the wall time against the sum of the
// protocol's own pauses and polling, and the CPU time the round costs (the
// control and the simulator together, both in this process).
//
// Schedule of a round over units 1 and 2: four command pauses of 5 s, the
// 1 s pause after the unit list, the measuring wait, and two 2 s polling
// ticks per data frame.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>

#include "bench/bench_main.h"
#include "platform/settings.h"
#include "tools/zedasim/host_unit_sim.h"
#include "zeda/control.h"

namespace {

double cpuSeconds() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return u.ru_utime.tv_sec + u.ru_stime.tv_sec + (u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
}

void BM_TwoUnitRound(benchmark::State& state) {
    const int waitAnswer = 4;
    const double schedule = 4 * 5.0 + 1.0 + waitAnswer + 2 * 2 * 2.0;
    for (auto _ : state) {
        zedasim::HostUnitSim sim;
        if (!sim.open()) {
            state.SkipWithError("no pty");
            return;
        }
        auto& s = platform::Settings::instance();
        s.setOverride(platform::Settings::portKey(1), sim.devicePath());
        s.setOverride(platform::Settings::kTimeScale, 1.0);
        zeda::ZedaControl control;
        control.setFenJiNo("1,2");
        control.setWaitAnswerTime(waitAnswer);
        bool finished = false;
        int received = 0;
        QEventLoop loop;
        control.connectOnComm(&control, [&](int e) {
            if (e == zeda::ceDataReceived) ++received;
            if (e == zeda::cefinished || e == zeda::ceTimeout) {
                finished = true;
                QMetaObject::invokeMethod(&loop, &QEventLoop::quit, Qt::QueuedConnection);
            }
        });
        const double cpu0 = cpuSeconds();
        QElapsedTimer wall;
        wall.start();
        control.DataGather();
        if (!finished) loop.exec();
        const double wallS = wall.nsecsElapsed() / 1e9;
        const double cpuS = cpuSeconds() - cpu0;
        control.clos();
        if (received != 2) {
            state.SkipWithError("round did not read both units");
            break;
        }
        state.SetIterationTime(wallS);
        state.counters["wall_s"] = wallS;
        state.counters["schedule_s"] = schedule;
        state.counters["overhead_ms"] = (wallS - schedule) * 1000.0;
        state.counters["cpu_ms"] = cpuS * 1000.0;
    }
}
BENCHMARK(BM_TwoUnitRound)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);

}  // namespace

int main(int argc, char** argv) {
    bench::Program<> p(argc, argv);
    return p.run();
}
