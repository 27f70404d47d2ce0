// A benchmark program on bench::Program for the frame's own test:
// BM_Works does its work, BM_DoesNothing does none, BM_ShowsABox shows the
// keeper a box, BM_AsksForInput and BM_AsksForAFile an input and a file box;
// with SET_UP_SHOWS_A_BOX in the environment the set-up shows one before any
// benchmark runs.
#include <benchmark/benchmark.h>

#include <QCoreApplication>

#include "bench/bench_main.h"
#include "bench/work_done.h"
#include "platform/dialogs.h"

namespace {

bench::Boxes* g_boxes = nullptr;

void BM_Works(benchmark::State& state) {
    int sum = 0;
    for (auto _ : state) benchmark::DoNotOptimize(sum += 1);
    bench::workDone(state, sum > 0, "nothing summed");
}
BENCHMARK(BM_Works)->Iterations(3);

void BM_DoesNothing(benchmark::State& state) {
    for (auto _ : state) {
    }
    bench::workDone(state, false, "nothing stored");
}
BENCHMARK(BM_DoesNothing)->Iterations(3);

void BM_ShowsABox(benchmark::State& state) {
    for (auto _ : state) platform::msgBox(QStringLiteral("分机类型没有设置"));
    g_boxes->noneShown(state);
}
BENCHMARK(BM_ShowsABox)->Iterations(3);

// A step that asks the keeper and gets no answer did not do its work either.
void BM_AsksForInput(benchmark::State& state) {
    QString answer;
    for (auto _ : state)
        platform::inputBox(QStringLiteral("请输入密码"), QStringLiteral("密码"), {}, &answer);
    g_boxes->noneShown(state);
}
BENCHMARK(BM_AsksForInput)->Iterations(3);

void BM_AsksForAFile(benchmark::State& state) {
    for (auto _ : state) platform::fileDialog({QStringLiteral("打开布点文件"), {}, {}, false, {}});
    g_boxes->noneShown(state);
}
BENCHMARK(BM_AsksForAFile)->Iterations(3);

}  // namespace

int main(int argc, char** argv) {
    bench::Program<> p(argc, argv);
    g_boxes = &p.boxes();
    if (qEnvironmentVariableIsSet("SET_UP_SHOWS_A_BOX"))
        platform::msgBox(QStringLiteral("系统参数表CanShuA没有数据"));
    return p.run();
}
