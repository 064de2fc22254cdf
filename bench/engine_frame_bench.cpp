// Frame cost of the engine core: 1,000 objects with an every-frame component plus 100 pending delayed
// calls, and a whole 6,000-step chain of 0.01 s delayed calls at 30 fps (the level clock's shape).
#include <benchmark/benchmark.h>

#include "engine/core/engine.h"

namespace {

class Spinner : public engine::core::Component {
public:
    float angle = 0;
    void everyFrame() override { angle += 1.0f; }
};

// Each call counts down and books the next until left is 0. With left = 6000 that makes one direct
// call and 5,999 delayed ones.
class Chain : public engine::core::Component {
public:
    int left = 0;
    void stepOnce() {
        if (--left > 0) callAfter(0.01, &Chain::stepOnce);
    }
};

void BM_FrameWith1000ObjectsAnd100DelayedCalls(benchmark::State& state) {
    engine::core::Engine engine;
    auto& scene = engine.activeScene();
    std::vector<Spinner*> spinners;
    for (int i = 0; i < 1000; ++i) spinners.push_back(scene.createObject("o")->addComponent<Spinner>());
    // Taken before timing starts, so the objects' first frame is not measured.
    engine.step();
    for (auto _ : state) {
        state.PauseTiming();
        // The pending count doubles as the index, so calls booked from an empty queue go one each
        // to the first 100 spinners. A delay of an hour keeps them pending, and later passes find
        // the queue still full.
        while (engine.timers().pendingCount() < 100)
            spinners[engine.timers().pendingCount()]->callAfter(3600, [] {});
        state.ResumeTiming();
        engine.step();
    }
    benchmark::DoNotOptimize(spinners.front()->angle);
}
BENCHMARK(BM_FrameWith1000ObjectsAnd100DelayedCalls)->Unit(benchmark::kMicrosecond);

void BM_Chain6000StepsAt30Fps(benchmark::State& state) {
    for (auto _ : state) {
        engine::core::Engine engine;
        auto* chain = engine.activeScene().createObject("clock")->addComponent<Chain>();
        chain->left = 6000;
        engine.step();
        chain->stepOnce();
        int frames = 0;
        // The chain itself ends the loop, so the number of frames follows from how many chained
        // calls a step runs.
        while (chain->left > 0) {
            engine.step();
            ++frames;
        }
        benchmark::DoNotOptimize(frames);
    }
}
BENCHMARK(BM_Chain6000StepsAt30Fps)->Unit(benchmark::kMillisecond);

}  // namespace
