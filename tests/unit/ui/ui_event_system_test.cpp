/*
 * Feeds pointer input through the engine and checks which widget each event reaches. Tests queue
 * input events, step the engine so that the event system hit-tests and dispatches them, and then
 * read click counters, button state or a shared journal written by Recorder components. The cases
 * run from what lies on top, through what makes a click and how events climb to ancestors, to
 * several pointers at once and hovering. Most helpers step one frame per event; tests about events
 * sharing a frame queue them by hand.
 */
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/input/input_state.h"
#include "engine/ui/button.h"
#include "engine/ui/event_system.h"
#include "engine/ui/pointer_handler.h"
#include "unit/ui/ui_test_support.h"

using engine::core::SceneObject;
using engine::core::Vec2;
using engine::input::InputEvent;
using engine::ui::Button;
using engine::ui::EventSystem;
using engine::ui::Image;
using engine::ui::PointerEvent;
using engine::ui::PointerEventKind;

namespace {

using Journal = std::vector<std::string>;

// Writes "<object>.<event>" for the kinds it takes.
class Recorder : public engine::core::Component, public engine::ui::PointerHandler {
public:
    // Recorders on different objects can share one journal, so its order shows the order of events
    // across objects as well.
    Recorder(Journal& journal, std::set<PointerEventKind> kinds)
        : journal_(journal), kinds_(std::move(kinds)) {}
    // Decides what stops at this object: a kind it declines goes on to the nearest ancestor that
    // takes it.
    bool takes(PointerEventKind kind) const override { return kinds_.contains(kind); }
    void onPointerDown(const PointerEvent& e) override { note("down", e); }
    void onPointerUp(const PointerEvent& e) override { note("up", e); }
    void onPointerClick(const PointerEvent& e) override { note("click", e); }
    void onPointerEnter(const PointerEvent& e) override { note("enter", e); }
    void onPointerExit(const PointerEvent& e) override { note("exit", e); }
    std::map<std::string, PointerEvent> last;  // by event name

private:
    Journal& journal_;
    std::set<PointerEventKind> kinds_;
    void note(const char* what, const PointerEvent& e) {
        // Keeps the latest event of each name for checking its fields, while the journal keeps the
        // whole sequence.
        last[what] = e;
        journal_.push_back(objectName() + "." + what);
    }
};

const std::set<PointerEventKind> kAll{PointerEventKind::Down, PointerEventKind::Up, PointerEventKind::Click,
                                      PointerEventKind::Enter, PointerEventKind::Exit};

class UiEvents : public ui_test::UiFixture {
protected:
    // Both services are fetched while the fixture is being built, so they are in place before a
    // test's first step.
    engine::input::InputState& input = engine.service<engine::input::InputState>();
    EventSystem& events = engine.service<EventSystem>();
    Journal journal;

    Recorder* record(SceneObject* o, std::set<PointerEventKind> kinds = kAll) {
        return o->addComponent<Recorder>(journal, std::move(kinds));
    }
    // Makes a 100 x 100 button that counts through a pointer, so the caller's counter has to
    // outlive the clicks.
    Button* button(const std::string& name, float x, float y, int* clicks) {
        SceneObject* o = image(canvasObject, name, x, y, 100, 100);
        auto* b = o->addComponent<Button>();
        b->onClick().addListener([clicks] { ++*clicks; });
        return b;
    }
    void down(int finger, Vec2 at) { send(InputEvent::pointerDown(finger, at)); }
    void move(int finger, Vec2 at) { send(InputEvent::pointerMove(finger, at)); }
    void up(int finger, Vec2 at) { send(InputEvent::pointerUp(finger, at)); }
    // One event per frame. Two events that have to meet in the same frame must be queued directly,
    // followed by a single step.
    void send(InputEvent e) {
        input.queue(std::move(e));
        engine.step();
    }
    std::string hitName(Vec2 at) {
        SceneObject* hit = events.hitTest(at);
        return hit ? hit->name() : "none";
    }
};

TEST_F(UiEvents, LaterSiblingsAndChildrenAreOnTop) {
    SceneObject* a = image(canvasObject, "a", 0, 0, 200, 200);
    image(a, "a1", 50, 50, 50, 50);
    SceneObject* b = image(canvasObject, "b", 150, 150, 200, 200);

    // The point lies in both a, which ends at 200, and b, which starts at 150. Sibling order alone
    // decides, and moving b to the front of the list puts it underneath.
    EXPECT_EQ(hitName({175, 175}), "b");
    EXPECT_EQ(hitName({60, 60}), "a1");
    EXPECT_EQ(hitName({10, 10}), "a");
    EXPECT_EQ(hitName({500, 500}), "none");
    b->moveToFirst();
    EXPECT_EQ(hitName({175, 175}), "a");
}

TEST_F(UiEvents, HigherSortOrderCanvasIsOnTop) {
    image(canvasObject, "low", 0, 0, 100, 100);
    SceneObject* popupObject = engine.activeScene().createObject("Popup");
    auto* popup = popupObject->addComponent<engine::ui::Canvas>();
    image(popupObject, "high", 0, 0, 100, 100);
    // Neither canvas has been given an order yet, and the one created later wins the tie.
    EXPECT_EQ(hitName({50, 50}), "high");
    canvas->setSortOrder(10);
    EXPECT_EQ(hitName({50, 50}), "low");
    popup->setSortOrder(20);
    EXPECT_EQ(hitName({50, 50}), "high");
}

// Each case hides the widget in its own way. The panel carries a nested canvas so that one case
// can disable that canvas alone while the root canvas stays enabled.
struct HideCase {
    const char* name;
    std::function<void(SceneObject* panel, SceneObject* widget, engine::ui::Canvas* nested)> hide;
};

class UiHitFiltering : public UiEvents, public ::testing::WithParamInterface<HideCase> {};

TEST_P(UiHitFiltering, HiddenOrNonTargetWidgetsLetPointersThrough) {
    // Fills the screen behind the panel, so a pointer that is let through reports a name and not
    // "none".
    image(canvasObject, "background", 0, 0, 750, 1334);
    SceneObject* panel = place(canvasObject, "panel", 0, 0, 400, 400);
    auto* nested = panel->addComponent<engine::ui::Canvas>();
    SceneObject* widget = image(panel, "widget", 0, 0, 100, 100);
    // Makes sure the widget was hit to begin with; otherwise the check after hiding it would prove
    // nothing.
    ASSERT_EQ(hitName({50, 50}), "widget");
    GetParam().hide(panel, widget, nested);
    EXPECT_EQ(hitName({50, 50}), "background");
}

INSTANTIATE_TEST_SUITE_P(
    Ways, UiHitFiltering,
    ::testing::Values(
        HideCase{"inactiveParent", [](SceneObject* panel, SceneObject*, auto*) { panel->setActive(false); }},
        HideCase{"inactiveWidget",
                 [](SceneObject*, SceneObject* widget, auto*) { widget->setActive(false); }},
        HideCase{"notARaycastTarget", [](SceneObject*, SceneObject* widget,
                                         auto*) { widget->getComponent<Image>()->setRaycastTarget(false); }},
        HideCase{"graphicDisabled", [](SceneObject*, SceneObject* widget,
                                       auto*) { widget->getComponent<Image>()->setEnabled(false); }},
        HideCase{"canvasDisabled",
                 [](SceneObject*, SceneObject*, auto* nested) { nested->setEnabled(false); }}),
    [](const auto& tp) { return std::string(tp.param.name); });

TEST_F(UiEvents, ClickNeedsTheReleaseOverThePressedWidget) {
    int clicksA = 0, clicksB = 0;
    Button* a = button("a", 0, 0, &clicksA);
    button("b", 200, 0, &clicksB);

    down(0, {50, 50});
    EXPECT_TRUE(a->isPressed());
    // A release 10 away from the press but still over the button counts as a click.
    up(0, {50, 60});
    EXPECT_FALSE(a->isPressed());
    EXPECT_EQ(clicksA, 1);

    down(0, {50, 50});
    up(0, {250, 50});  // released over b
    EXPECT_EQ(clicksA, 1);
    EXPECT_EQ(clicksB, 0);
    EXPECT_FALSE(a->isPressed());  // the up still reached the pressed button

    // Where the pointer went in between does not matter; press and release are compared.
    down(0, {50, 50});
    move(0, {250, 50});
    move(0, {60, 60});
    up(0, {60, 60});  // wandered off and came back
    EXPECT_EQ(clicksA, 2);

    // A press that hits nothing leaves no pressed widget, so a release over a has nothing to
    // complete.
    down(0, {500, 500});  // empty screen
    up(0, {50, 50});
    EXPECT_EQ(clicksA, 2);
}

TEST_F(UiEvents, EveryQuickClickCountsInTheFrameItArrives) {
    int clicks = 0;
    button("a", 0, 0, &clicks);
    // Child 0 is the button's own object, so the button and the recorder both hear each event
    // there. Enter and exit are left out to keep hovering out of the journal.
    record(canvasObject->child(0), {PointerEventKind::Down, PointerEventKind::Up, PointerEventKind::Click});
    for (int i = 0; i < 3; ++i) {
        input.queue(InputEvent::mouseDown(engine::input::MouseButton::Left, {50, 50}));
        input.queue(InputEvent::mouseUp(engine::input::MouseButton::Left, {50, 50}));
    }
    // A finger tap in the same frame joins the three mouse clicks, which makes 4. Each down, up
    // and click stays together in the order queued.
    input.queue(InputEvent::pointerDown(1, {40, 40}));
    input.queue(InputEvent::pointerUp(1, {40, 40}));
    engine.step();
    EXPECT_EQ(clicks, 4);
    EXPECT_EQ(journal, (Journal{"a.down", "a.up", "a.click", "a.down", "a.up", "a.click", "a.down", "a.up",
                                "a.click", "a.down", "a.up", "a.click"}));
    engine.step();
    EXPECT_EQ(clicks, 4) << "nothing is left over for the next frame";
}

TEST_F(UiEvents, EventCarriesPointerPressPositionAndPressedObject) {
    SceneObject* a = image(canvasObject, "a", 0, 0, 100, 100);
    Recorder* r = record(a);
    down(3, {10, 20});
    up(3, {30, 40});
    // A finger hovers only while it touches, so enter comes before its down and exit after its
    // click.
    EXPECT_EQ(journal, (Journal{"a.enter", "a.down", "a.up", "a.click", "a.exit"}));
    const PointerEvent& click = r->last["click"];
    EXPECT_EQ(click.pointerId, 3);
    EXPECT_EQ(click.screenPosition, (Vec2{30, 40}));
    // The press position stays where the finger went down, although the release came at (30, 40).
    EXPECT_EQ(click.pressPosition, (Vec2{10, 20}));
    EXPECT_EQ(click.pressed.get(), a);
    EXPECT_EQ(click.hit.get(), a);
    // The finger's exit comes once the press is over and the finger has gone.
    EXPECT_EQ(r->last["exit"].pressed.get(), nullptr);
    EXPECT_EQ(r->last["exit"].hit.get(), nullptr);
}

TEST_F(UiEvents, TwoFingersPressTwoButtonsAtOnce) {
    int clicksA = 0, clicksB = 0;
    Button* a = button("a", 0, 0, &clicksA);
    Button* b = button("b", 200, 0, &clicksB);

    input.queue(InputEvent::pointerDown(0, {50, 50}));
    input.queue(InputEvent::pointerDown(1, {250, 50}));
    engine.step();
    EXPECT_TRUE(a->isPressed());
    EXPECT_TRUE(b->isPressed());
    // Presses are kept per pointer id, so releasing finger 1 leaves finger 0 holding its own
    // button.
    EXPECT_EQ(events.pressedBy(0), &a->sceneObject());
    EXPECT_EQ(events.pressedBy(1), &b->sceneObject());

    up(1, {250, 50});
    EXPECT_EQ(clicksB, 1);
    EXPECT_EQ(clicksA, 0);
    EXPECT_TRUE(a->isPressed());
    up(0, {50, 50});
    EXPECT_EQ(clicksA, 1);
    EXPECT_EQ(clicksB, 1);
}

TEST_F(UiEvents, EventsBubbleToTheNearestAncestorThatTakesThem) {
    // A button without a picture of its own, its label image on top: the hit lands on the child.
    SceneObject* buttonObject = place(canvasObject, "button", 0, 0, 100, 100);
    int clicks = 0;
    buttonObject->addComponent<Button>()->onClick().addListener([&] { ++clicks; });
    image(buttonObject, "label", 0, 0, 100, 100);
    // The canvas takes clicks too, yet none reaches its journal: the button is the nearer ancestor
    // and the event stops there.
    record(canvasObject, {PointerEventKind::Enter, PointerEventKind::Exit, PointerEventKind::Click});

    down(0, {50, 50});
    up(0, {50, 50});
    EXPECT_EQ(clicks, 1);
    // The button took down, up and click; enter and exit went on up to the canvas.
    EXPECT_EQ(journal, (Journal{"Canvas.enter", "Canvas.exit"}));
}

TEST_F(UiEvents, NonInteractableButtonSwallowsItsClick) {
    int clicks = 0;
    Button* b = button("b", 0, 0, &clicks);
    // Listens above the button: a click the button merely ignored, without taking it, would turn
    // up in this journal.
    record(canvasObject, {PointerEventKind::Click});
    b->setInteractable(false);
    down(0, {50, 50});
    up(0, {50, 50});
    EXPECT_EQ(clicks, 0);
    EXPECT_TRUE(journal.empty());
}

TEST_F(UiEvents, HiddenPanelGetsNothing) {
    image(canvasObject, "below", 0, 0, 750, 1334);
    record(canvasObject->child(0), {PointerEventKind::Down});
    SceneObject* panel = place(canvasObject, "panel", 0, 0, 300, 300);
    int clicks = 0;
    SceneObject* inside = image(panel, "inside", 0, 0, 100, 100);
    inside->addComponent<Button>()->onClick().addListener([&] { ++clicks; });
    // Sits on the hidden object to catch an up; the button on the same object would catch a click.
    record(inside, {PointerEventKind::Up});

    // Hidden between press and release: neither up nor click arrives.
    down(0, {50, 50});
    // No step is run between hiding and the release, so the panel is already inactive when the up
    // is dispatched.
    panel->setActive(false);
    up(0, {50, 50});
    EXPECT_EQ(clicks, 0);
    EXPECT_TRUE(journal.empty());

    // While hidden, a press goes to what is below.
    down(0, {50, 50});
    up(0, {50, 50});
    // The one entry comes from the second press. The first went to the button, and its release
    // over the background gave the background no down.
    EXPECT_EQ(journal, (Journal{"below.down"}));
}

TEST_F(UiEvents, MouseHoverEntersAndExitsAsItMoves) {
    record(image(canvasObject, "a", 0, 0, 100, 100), {PointerEventKind::Enter, PointerEventKind::Exit});
    record(image(canvasObject, "b", 200, 0, 100, 100), {PointerEventKind::Enter, PointerEventKind::Exit});
    engine.step();
    EXPECT_TRUE(journal.empty());  // no mouse has shown itself yet

    send(InputEvent::mouseMove({50, 50}));
    // Moving within the same widget adds nothing to the journal; an enter is sent when the hovered
    // object changes.
    send(InputEvent::mouseMove({60, 50}));
    // Jumps straight from a to b: the old widget's exit is sent before the new one's enter.
    send(InputEvent::mouseMove({250, 50}));
    send(InputEvent::mouseMove({500, 500}));
    EXPECT_EQ(journal, (Journal{"a.enter", "a.exit", "b.enter", "b.exit"}));
}

TEST_F(UiEvents, MouseClickAndHoverStayAfterRelease) {
    SceneObject* a = image(canvasObject, "a", 0, 0, 100, 100);
    record(a);
    send(InputEvent::mouseMove({50, 50}));
    send(InputEvent::mouseDown(engine::input::MouseButton::Left, {50, 50}));
    send(InputEvent::mouseUp(engine::input::MouseButton::Left, {50, 50}));
    // An idle frame more: unlike a lifted finger, the mouse is still over the widget after its
    // release, so no exit follows.
    engine.step();
    EXPECT_EQ(journal, (Journal{"a.enter", "a.down", "a.up", "a.click"}));
}

}  // namespace
