/*
 * Exercises a click listener list first by itself and then inside a real button. The early tests
 * invoke a ListenerList directly and tell listeners wired as scene calls from those added in code
 * by what removal and copying leave behind. The later ones reach the same list through a loaded
 * scene, an instantiated copy and queued pointer input. Listeners leave their trace in local
 * counters or a list of strings, which the expectations read after each invoke or tap.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/component_types.h"
#include "engine/core/object_copier.h"
#include "engine/input/input_state.h"
#include "engine/log/log.h"
#include "engine/resources/scene_data_loader.h"
#include "engine/ui/button.h"
#include "engine/ui/listener_list.h"
#include "engine/ui/ui_component_types.h"
#include "unit/support/pointer_steps.h"
#include "unit/ui/ui_test_support.h"

using engine::core::SceneObject;
using engine::input::InputEvent;
using engine::ui::Button;
using engine::ui::ListenerList;

namespace {

using Calls = std::vector<std::string>;

// A component whose only method runs a test's lambda: scene listeners are wired calls on components.
class LambdaTarget : public engine::core::Component {
public:
    std::function<void()> run;
};

// Owns the engine whose active scene holds the targets, so it is declared before the lists that
// call into them and outlives them.
struct SceneCalls {
    engine::core::Engine engine;
    engine::core::WiredCall make(std::function<void()> fn) {
        auto* target = engine.activeScene().createObject("target")->addComponent<LambdaTarget>();
        target->run = std::move(fn);
        // The function captures nothing: the test's state sits in the component, and the cast
        // holds because target was created as a LambdaTarget just above.
        return {target, [](engine::core::Component& c) { static_cast<LambdaTarget&>(c).run(); }};
    }
};

TEST(UiListenerList, CodeListenersGoWhileSceneListenersStay) {
    Calls calls;
    SceneCalls wired;
    ListenerList list;
    list.addSceneListener(wired.make([&] { calls.push_back("scene"); }));
    list.addListener([&] { calls.push_back("code1"); });
    // Removal goes by the id handed out here, so code2 can be taken away while code1 stays.
    const auto second = list.addListener([&] { calls.push_back("code2"); });
    list.invoke();
    EXPECT_EQ(calls, (Calls{"scene", "code1", "code2"}));

    list.removeListener(second);
    calls.clear();
    list.invoke();
    EXPECT_EQ(calls, (Calls{"scene", "code1"}));

    list.removeAllCodeListeners();
    calls.clear();
    list.invoke();
    EXPECT_EQ(calls, (Calls{"scene"}));
    EXPECT_EQ(list.sceneListenerCount(), 1u);
    EXPECT_EQ(list.codeListenerCount(), 0u);
}

TEST(UiListenerList, ChangesDuringACallTakeEffectSafely) {
    Calls calls;
    ListenerList list;
    // Declared ahead of the first listener because that lambda captures it by reference. It
    // receives the real id before the first invoke, so the lambda never acts on the 0.
    ListenerList::ListenerId later = 0;
    list.addListener([&] {
        calls.push_back("first");
        list.removeListener(later);
        list.addListener([&] { calls.push_back("added"); });
    });
    later = list.addListener([&] { calls.push_back("removed"); });
    list.invoke();
    // A removal counts at once, even for a listener still waiting its turn in the same call, while
    // an addition waits for the next call.
    EXPECT_EQ(calls, (Calls{"first"}));
    calls.clear();
    // The first listener adds yet another one during this run, and that one waits too, so "added"
    // appears once and not twice.
    list.invoke();
    EXPECT_EQ(calls, (Calls{"first", "added"}));

    // A listener that clears the whole list while it runs.
    ListenerList clearing;
    int runs = 0;
    clearing.addListener([&] {
        ++runs;
        // The running listener drops its own registration here and still has to finish normally;
        // the second invoke then finds nothing to run.
        clearing.removeAllCodeListeners();
    });
    clearing.invoke();
    clearing.invoke();
    EXPECT_EQ(runs, 1);
}

TEST(UiListenerList, CopiesCarryOnlySceneListeners) {
    int scene = 0, code = 0;
    SceneCalls wired;
    ListenerList original;
    original.addSceneListener(wired.make([&] { ++scene; }));
    original.addListener([&] { ++code; });
    ListenerList copy(original);
    copy.invoke();
    EXPECT_EQ(scene, 1);
    EXPECT_EQ(code, 0);

    ListenerList assigned;
    assigned.addListener([&] { ++code; });
    // Assignment replaces what the target held as well: had its own code listener stayed, code
    // would be 1. The scene count reaches 2 because the copied wiring still calls the original's
    // target.
    assigned = original;
    assigned.invoke();
    EXPECT_EQ(scene, 2);
    EXPECT_EQ(code, 0);
}

// A scene component with a method that scene data wires a button to.
class ClickCounter : public engine::core::Component {
public:
    void count() { ++count_; }
    int count_ = 0;
};

class UiButtonWiring : public ui_test::UiFixture {
protected:
    // Scene data names component types and methods as strings, so these names have to be
    // registered before a scene is built from it.
    void SetUp() override {
        engine::ui::registerComponentTypes();
        engine::core::ComponentTypes::global()
            .add<ClickCounter>("ClickCounter")
            .method("count", &ClickCounter::count);
    }
    void tap(engine::core::Vec2 at) {
        // The returned reference is dropped on purpose: the call is there to have the event system
        // in place before the tap's input is processed.
        engine.service<engine::ui::EventSystem>();
        test_support::tapAt(engine, at);
    }
};

TEST_F(UiButtonWiring, SceneWiredListenerSurvivesRemovingCodeListeners) {
    // Anchors and pivot at (0, 1) hang the button from the canvas's upper-left corner. With a size
    // of 200 x 80 and an offset of 10 right and 20 down it covers x 10 to 210 and y 20 to 100 at a
    // scale of 1.
    const auto document = nlohmann::json::parse(R"({"roots": [
      {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
        {"name": "Counter", "components": [{"type": "ClickCounter"}]},
        {"name": "Play", "components": [
          {"type": "RectTransform", "fields": {"anchorMin": [0, 1], "anchorMax": [0, 1], "pivot": [0, 1],
                                               "sizeDelta": [200, 80], "anchoredPosition": [10, -20]}},
          {"type": "Image", "fields": {"colour": "#FF0000", "mode": "Sliced"}},
          {"type": "Button", "fields": {"onClick": [
            {"target": "Canvas/Counter", "component": "ClickCounter", "method": "count"}]}}]}]}]})");
    const engine::resources::ResourceStore store(std::filesystem::temp_directory_path());
    engine::resources::SceneDataLoader loader(store);
    // The builder refers to the loader and the document by reference, so both have to be alive
    // when loadScene runs it.
    engine.registerScene(
        "Menu", [&](engine::core::Scene& s) { return loader.buildSceneFromJson(s, document, "Menu"); });
    engine::log::Capture log;
    ASSERT_TRUE(engine.loadScene("Menu"));
    // The streamed message is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(log.errors().empty()) << log.errors().front();

    SceneObject* play = engine.findPath("Canvas/Play");
    ASSERT_NE(play, nullptr);
    auto* counter = engine.findPath("Canvas/Counter")->getComponent<ClickCounter>();
    auto* button = play->getComponent<Button>();
    int codeClicks = 0;
    button->onClick().addListener([&] { ++codeClicks; });

    // The anchored position from scene data decides where the button is: 10 right and 20 down.
    engine.service<engine::ui::CanvasRegistry>().setScreenSize({750, 1334});
    tap({15, 25});
    EXPECT_EQ(counter->count_, 1);
    EXPECT_EQ(codeClicks, 1);
    tap({5, 25});  // left of it
    EXPECT_EQ(counter->count_, 1);

    button->onClick().removeAllCodeListeners();
    // Close to the far corner, (210, 100), so the size from scene data is checked along with the
    // position.
    tap({200, 90});
    EXPECT_EQ(counter->count_, 2);
    EXPECT_EQ(codeClicks, 1);
}

TEST_F(UiButtonWiring, InstantiatedButtonKeepsFieldsAndSceneListenersButNotCodeListeners) {
    SceneObject* original = image(canvasObject, "original", 0, 0, 100, 100);
    auto* button = original->addComponent<Button>();
    engine::core::ComponentTypes::global().add<ClickCounter>("ClickCounter");
    auto* counter = original->addComponent<ClickCounter>();
    int code = 0;
    // The wiring points at a component of the copied object itself, so instantiating has to
    // redirect it to the copy's own counter. The two counts at the end show which one was called.
    button->onClick().addSceneListener(
        {counter, [](engine::core::Component& c) { static_cast<ClickCounter&>(c).count(); }});
    button->onClick().addListener([&] { ++code; });
    button->setInteractable(false);

    SceneObject* copy = engine::core::ObjectCopier::instantiate(*original, *canvasObject);
    auto* copied = copy->getComponent<Button>();
    ASSERT_NE(copied, nullptr);
    EXPECT_FALSE(copied->interactable());
    EXPECT_EQ(copied->onClick().sceneListenerCount(), 1u);
    EXPECT_EQ(copied->onClick().codeListenerCount(), 0u);
    // The copy is not interactable and would swallow a tap, so its list is invoked directly.
    copied->onClick().invoke();
    EXPECT_EQ(copy->getComponent<ClickCounter>()->count_, 1) << "the copy's wiring reaches the copy";
    EXPECT_EQ(counter->count_, 0);
    // The copy's rectangle came along with it.
    EXPECT_EQ(engine::ui::RectTransform::of(*copy).screenCentre(), (engine::core::Vec2{50, 50}));
}

TEST_F(UiButtonWiring, PressTintsTheTargetGraphicUntilRelease) {
    SceneObject* o = image(canvasObject, "b", 0, 0, 100, 100);
    auto* b = o->addComponent<Button>();
    auto* picture = o->getComponent<engine::ui::Image>();
    auto& input = engine.service<engine::input::InputState>();
    engine.service<engine::ui::EventSystem>();
    input.queue(InputEvent::pointerDown(0, {50, 50}));
    // The press is left open across this step, so the pressed tint can be read before the release
    // is queued.
    engine.step();
    EXPECT_LT(picture->stateTint().r, 1.0f);
    EXPECT_EQ(picture->colour(), (engine::core::Colour{}));  // the colour itself is left to tweens
    input.queue(InputEvent::pointerUp(0, {50, 50}));
    engine.step();
    EXPECT_EQ(picture->stateTint(), (engine::core::Colour{}));
    b->setInteractable(false);
    // The tint follows setInteractable without another step, and shows in the alpha where the
    // press was read from red.
    EXPECT_LT(picture->stateTint().a, 1.0f);
}

}  // namespace
