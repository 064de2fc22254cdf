// The teardown of many stepwise tasks: a scene of components that each run one task unloaded at
// once, and tasks stopped one by one by id, oldest first and newest first. Each runs at 1k, 4k and
// 16k and fits a complexity curve; every one should come out linear (O(N)), not quadratic.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "engine/core/engine.h"
#include "engine/time/task_scheduler.h"

namespace {

using engine::core::Component;
using engine::core::Engine;
using engine::time::Task;
using engine::time::TaskId;

constexpr double kAnHour = 3600;

Task waitAnHour() {
    co_await engine::time::WaitSeconds{kAnHour};
}

void applyRange(benchmark::internal::Benchmark* b) {
    b->Arg(1 << 10)->Arg(1 << 12)->Arg(1 << 14)->Complexity(benchmark::oN)->Unit(benchmark::kMillisecond);
}

void BM_UnloadSceneOfComponentsWithTasks(benchmark::State& state) {
    const auto n = static_cast<size_t>(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        auto engine = std::make_unique<Engine>();
        engine->registerScene("Empty", [](engine::core::Scene&) { return true; });
        for (size_t i = 0; i < n; ++i)
            engine->activeScene().createObject("o")->addComponent<Component>()->startTask(waitAnHour());
        engine->step();
        state.ResumeTiming();
        engine->loadScene("Empty");
        state.PauseTiming();
        engine.reset();
        state.ResumeTiming();
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_UnloadSceneOfComponentsWithTasks)->Apply(applyRange);

// Arg 1: newest first, else oldest first.
void BM_StopTasksOneByOne(benchmark::State& state) {
    const auto n = static_cast<size_t>(state.range(0));
    const bool newestFirst = state.range(1) != 0;
    engine::time::FrameClock clock(engine::time::ClockMode::Fixed);
    for (auto _ : state) {
        state.PauseTiming();
        auto scheduler = std::make_unique<engine::time::TaskScheduler>(clock);
        std::vector<TaskId> ids;
        std::vector<int> owners(n);
        for (size_t i = 0; i < n; ++i) ids.push_back(scheduler->start(waitAnHour(), &owners[i]));
        state.ResumeTiming();
        if (newestFirst)
            for (auto id = ids.rbegin(); id != ids.rend(); ++id) scheduler->stop(*id);
        else
            for (TaskId id : ids) scheduler->stop(id);
        state.PauseTiming();
        scheduler.reset();
        state.ResumeTiming();
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_StopTasksOneByOne)
    ->ArgsProduct({{1 << 10, 1 << 12, 1 << 14}, {0, 1}})
    ->Complexity(benchmark::oN)
    ->Unit(benchmark::kMillisecond);

}  // namespace
