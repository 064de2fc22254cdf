/*
 * Tests callback lists and a component that relays pointer events to callbacks. A list holds two
 * kinds of entry: wired calls, which scene data ties to a component method by name, and listeners
 * added from code, which receive the argument and are removed by id. The wired tests build a scene
 * from JSON, invoke a list on one object and count the hits on another. The relay tests call the
 * handlers directly and record which callbacks ran and in what order.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/component_types.h"
#include "engine/core/engine.h"
#include "engine/log/log.h"
#include "engine/resources/scene_data_loader.h"
#include "src/foundation/callback_list.h"
#include "src/foundation/event_trigger_listener.h"

using game::foundation::EventTriggerListener;
using game::foundation::IntEvent;
using game::foundation::TransformEvent;
using game::foundation::VoidEvent;

namespace {

// Serves as both ends of a wired call: its lists are filled from scene data, and hits counts the
// calls that reach Hit.
struct Press : engine::core::Component {
    VoidEvent onPress;
    IntEvent onCount;
    int hits = 0;
    void Hit() { ++hits; }
};

class EventManagerCallbackList : public ::testing::Test {
protected:
    // Runs once for the suite because the type registry is global. The names given here are the
    // ones the scene data below must use.
    static void SetUpTestSuite() {
        engine::core::ComponentTypes::global()
            .add<Press>("CallbackListPress")
            .field("onPress", &Press::onPress)
            .field("onCount", &Press::onCount)
            .method("Hit", &Press::Hit);
    }

    // "button" wires its lists to the Hit method of "target".
    Press* buildWired(const nlohmann::json& onPress, const nlohmann::json& onCount) {
        const nlohmann::json scene = {
            {"roots",
             {{{"name", "target"}, {"components", {{{"type", "CallbackListPress"}}}}},
              {{"name", "button"},
               {"components",
                {{{"type", "CallbackListPress"},
                  {"fields", {{"onPress", onPress}, {"onCount", onCount}}}}}}}}}};
        // Store and loader end with this function, so the wired calls have to work later without
        // them.
        engine::resources::ResourceStore store(".");
        engine::resources::SceneDataLoader loader(store);
        loader.buildSceneFromJson(engine.activeScene(), scene, "test");
        return engine.activeScene().findPath("button")->getComponent<Press>();
    }
    // Looks the object up again at each call, so it must not be used once a test has destroyed the
    // target.
    Press* target() { return engine.activeScene().findPath("target")->getComponent<Press>(); }

    engine::core::Engine engine;
};

const nlohmann::json kHitTarget = {
    {"target", "target"}, {"component", "CallbackListPress"}, {"method", "Hit"}};

}  // namespace

TEST_F(EventManagerCallbackList, SceneDataWiresCallsToMethods) {
    Press* button =
        buildWired(nlohmann::json::array({kHitTarget, kHitTarget}), nlohmann::json::array({kHitTarget}));
    button->onPress.Invoke();
    // The same call is wired twice and both entries run; duplicates are not merged.
    EXPECT_EQ(target()->hits, 2);
    // A typed list calls the argument-free method and hands its argument only to code listeners.
    std::vector<int> counts;
    button->onCount.AddListener([&](int n) { counts.push_back(n); });
    button->onCount.Invoke(7);
    // One wired call on top of the earlier two hits makes three.
    EXPECT_EQ(target()->hits, 3);
    EXPECT_EQ(counts, std::vector<int>{7});
}

TEST_F(EventManagerCallbackList, AnUnresolvableCallIsLeftOutWithOneErrorLine) {
    engine::log::Capture log;
    const nlohmann::json missing = {{"target", "nowhere"}, {"method", "Hit"}};
    // The bad call stands first, which shows that the good one after it is still wired.
    Press* button = buildWired(nlohmann::json::array({missing, kHitTarget}), nlohmann::json::array());
    EXPECT_EQ(log.errors().size(), 1u);
    EXPECT_EQ(button->onPress.WiredCallCount(), 1u);
    button->onPress.Invoke();
    EXPECT_EQ(target()->hits, 1);
}

TEST_F(EventManagerCallbackList, AWiredCallToADestroyedComponentDoesNothing) {
    Press* button = buildWired(nlohmann::json::array({kHitTarget}), nlohmann::json::array());
    engine.activeScene().findPath("target")->destroy();
    button->onPress.Invoke();  // must not reach the freed component
    // The entry stays in the list after its target is gone, so the target has to be checked at the
    // time of the call.
    EXPECT_EQ(button->onPress.WiredCallCount(), 1u);
}

TEST(EventManagerCallbackListCode, ListenersAreRemovedByIdAndCopiesKeepOnlyWiredCalls) {
    TransformEvent moved;
    std::vector<std::string> heard;
    int wired = 0;
    moved.AddWiredCall([&] { ++wired; });
    const auto first = moved.AddListener([&](engine::core::SceneObject*) { heard.push_back("first"); });
    moved.AddListener([&](engine::core::SceneObject*) { heard.push_back("second"); });
    // Removal goes by the id from AddListener, since two lambdas cannot be compared.
    moved.RemoveListener(first);
    moved.Invoke(nullptr);
    EXPECT_EQ(heard, std::vector<std::string>{"second"});

    const TransformEvent copy = moved;
    EXPECT_EQ(copy.WiredCallCount(), 1u);
    EXPECT_EQ(copy.ListenerCount(), 0u);
    copy.Invoke(nullptr);
    // The first Invoke raised the counter to one. The copied call refers to the same counter and
    // raises it to two, while the code listener stays behind with the original.
    EXPECT_EQ(wired, 2);
}

TEST(EventManagerCallbackListCode, AListenerRemovedDuringACallIsSkipped) {
    VoidEvent event;
    std::vector<std::string> heard;
    // Declared before the first listener, which captures it by reference, and given its real id
    // below, before Invoke reads it.
    VoidEvent::ListenerId second = 0;
    event.AddListener([&] {
        heard.push_back("first");
        event.RemoveListener(second);
        // Not run in the current call either. The list is changed in both ways while it is being
        // walked, so Invoke has to tolerate a removal and an addition from inside a listener.
        event.AddListener([&] { heard.push_back("added"); });
    });
    second = event.AddListener([&] { heard.push_back("second"); });
    event.Invoke();
    EXPECT_EQ(heard, std::vector<std::string>{"first"});
}

TEST(EventManagerTriggerListener, GetFindsOrAddsTheListener) {
    engine::core::Engine engine;
    engine::core::SceneObject* go = engine.activeScene().createObject("go");
    EXPECT_EQ(EventTriggerListener::Get(nullptr), nullptr);
    EventTriggerListener* listener = EventTriggerListener::Get(go);
    ASSERT_NE(listener, nullptr);
    EXPECT_EQ(EventTriggerListener::Get(go), listener);
    // A count of one confirms that the second Get found the component and did not add another.
    EXPECT_EQ(go->componentCount(), 1u);
}

TEST(EventManagerTriggerListener, RelaysPointerEventsToTheSetCallbacks) {
    engine::core::Engine engine;
    engine::core::SceneObject* go = engine.activeScene().createObject("go");
    EventTriggerListener* listener = EventTriggerListener::Get(go);
    std::vector<std::string> calls;
    const auto named = [&](std::string name) {
        // The name is captured by copy because the parameter ends when the outer lambda returns.
        // Each callback also checks that it was handed the listener's own object.
        return [&calls, go, name](engine::core::SceneObject* from) {
            calls.push_back(from == go ? name : "wrong");
        };
    };
    listener->onDown = named("down");
    listener->onDownEvent = [&](const engine::ui::PointerEvent& e) {
        calls.push_back("downEvent" + std::to_string(e.pointerId));
    };
    listener->onUp = named("up");
    listener->onClick = named("click");
    listener->onSelect = named("select");
    engine::ui::PointerEvent e;
    e.pointerId = 2;
    // One handler call runs two callbacks, first the one that takes the object and then the one
    // that takes the whole event.
    listener->onPointerDown(e);
    listener->onPointerUp(e);  // onUpEvent is not set
    listener->onPointerClick(e);
    listener->onPointerEnter(e);  // not set
    listener->OnSelect();
    listener->OnUpdateSelected();  // not set
    EXPECT_EQ(calls, (std::vector<std::string>{"down", "downEvent2", "up", "click", "select"}));
    // Exit is taken even though no callback for it has been set here.
    EXPECT_TRUE(listener->takes(engine::ui::PointerEventKind::Exit));
}
