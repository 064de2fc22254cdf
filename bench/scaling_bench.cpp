// How the engine's bookkeeping grows with the size of a scene: destroying components that have
// delayed calls pending, destroying many siblings in one frame, unloading a scene, and the frame's UI
// layout and hit test over a wide tree and down a deep chain. Each runs at 1k, 4k and 16k and fits
// a complexity curve; every one of them should come out linear (O(N)).
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "engine/core/engine.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_registry.h"
#include "engine/ui/event_system.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"

namespace {

using engine::core::Component;
using engine::core::Engine;
using engine::core::SceneObject;

constexpr double kAnHour = 3600;

// Destroys every object it is given, one destroy() each, inside one frame's updates.
class Destroyer : public Component {
public:
    std::vector<SceneObject*> targets;
    void everyFrame() override {
        for (SceneObject* o : targets) o->destroy();
        targets.clear();
    }
};

void applyRange(benchmark::internal::Benchmark* b) {
    b->Arg(1 << 10)->Arg(1 << 12)->Arg(1 << 14)->Complexity(benchmark::oN)->Unit(benchmark::kMillisecond);
}

Destroyer* startedDestroyer(Engine& engine) {
    auto* destroyer = engine.activeScene().createObject("destroyer")->addComponent<Destroyer>();
    engine.step();
    return destroyer;
}

void fillWithDelayedCallsToDestroy(Engine& engine, size_t n) {
    Destroyer* destroyer = startedDestroyer(engine);
    for (size_t i = 0; i < n; ++i) {
        SceneObject* o = engine.activeScene().createObject("o");
        o->addComponent<Component>()->callAfter(kAnHour, [] {});
        destroyer->targets.push_back(o);
    }
}

void fillWithSiblingsToDestroy(Engine& engine, size_t n) {
    Destroyer* destroyer = startedDestroyer(engine);
    SceneObject* parent = engine.activeScene().createObject("parent");
    for (size_t i = 0; i < n; ++i) destroyer->targets.push_back(parent->createChild("c"));
}

void fillWithDelayedCallsBesideAnEmptyScene(Engine& engine, size_t n) {
    engine.registerScene("Empty", [](engine::core::Scene&) { return true; });
    for (size_t i = 0; i < n; ++i)
        engine.activeScene().createObject("o")->addComponent<Component>()->callAfter(kAnHour, [] {});
    engine.step();
}

// A benchmark that times `act` on a fresh engine that `setUp` filled for N, leaving the filling and the
// teardown out.
struct FreshEngineCase {
    const char* name;
    void (*setUp)(Engine&, size_t);
    void (*act)(Engine&);
};

void timeOnFreshEngine(benchmark::State& state, const FreshEngineCase& c) {
    const auto n = static_cast<size_t>(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        auto engine = std::make_unique<Engine>();
        c.setUp(*engine, n);
        state.ResumeTiming();
        c.act(*engine);
        state.PauseTiming();
        engine.reset();
        state.ResumeTiming();
    }
    state.SetComplexityN(state.range(0));
}

const FreshEngineCase kFreshEngineCases[] = {
    {"BM_DestroyObjectsWithPendingDelayedCalls", fillWithDelayedCallsToDestroy,
     [](Engine& engine) { engine.step(); }},
    {"BM_DestroySiblingsOneByOne", fillWithSiblingsToDestroy, [](Engine& engine) { engine.step(); }},
    {"BM_UnloadSceneWithPendingDelayedCalls", fillWithDelayedCallsBesideAnEmptyScene,
     [](Engine& engine) { engine.loadScene("Empty"); }},
};

const bool kFreshEngineCasesRegistered = [] {
    for (const FreshEngineCase& c : kFreshEngineCases)
        benchmark::RegisterBenchmark(c.name, [c](benchmark::State& state) {
            timeOnFreshEngine(state, c);
        })->Apply(applyRange);
    return true;
}();

// A root canvas on a phone-sized screen.
struct UiScene {
    Engine engine;
    SceneObject* canvas;
    UiScene() {
        engine.service<engine::ui::CanvasRegistry>().setScreenSize({750, 1334});
        canvas = engine.activeScene().createObject("Canvas");
        canvas->addComponent<engine::ui::Canvas>();
    }
    static SceneObject* widget(SceneObject* parent) {
        SceneObject* o = parent->createChild("w");
        auto& t = engine::ui::RectTransform::of(*o);
        t.setAnchors({0, 0}, {1, 1});
        t.setSizeDelta({-1, -1});
        o->addComponent<engine::ui::Image>();
        return o;
    }
    // N widgets in rows of 16 under the canvas: the shape of a screen full of panels and cells.
    void fillWideTree(int64_t n) {
        for (int64_t row = 0; row < n / 16; ++row) {
            SceneObject* r = widget(canvas);
            for (int i = 1; i < 16; ++i) widget(r);
        }
    }
};

// The wide tree laid out.
void BM_UiLayoutWideTree(benchmark::State& state) {
    UiScene ui;
    ui.fillWideTree(state.range(0));
    auto& canvases = ui.engine.service<engine::ui::CanvasRegistry>();
    for (auto _ : state) canvases.updateLayout();
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_UiLayoutWideTree)->Apply(applyRange);

// N widgets each inside the one before: every level's rectangle depends on all those above it.
void BM_UiLayoutDeepChain(benchmark::State& state) {
    UiScene ui;
    SceneObject* at = ui.canvas;
    for (int64_t i = 0; i < state.range(0); ++i) at = UiScene::widget(at);
    auto& canvases = ui.engine.service<engine::ui::CanvasRegistry>();
    for (auto _ : state) canvases.updateLayout();
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_UiLayoutDeepChain)
    ->Arg(256)
    ->Arg(1024)
    ->Arg(4096)
    ->Complexity(benchmark::oN)
    ->Unit(benchmark::kMicrosecond);

// A hit test over the wide tree that misses everything: the frame's pointer work at its worst.
void BM_UiHitTestWideTree(benchmark::State& state) {
    UiScene ui;
    ui.fillWideTree(state.range(0));
    auto& events = ui.engine.service<engine::ui::EventSystem>();
    // Off every widget (each sits half a point inside its parent), so every one is looked at.
    for (auto _ : state) benchmark::DoNotOptimize(events.hitTest({0.2f, 0.2f}));
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_UiHitTestWideTree)->Apply(applyRange);

}  // namespace
