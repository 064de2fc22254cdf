/*
 * Plays position, scale, colour and alpha tweens on a widget in a running engine, then checks the
 * value reached and how often the finished event fired after a counted number of frames. A test
 * gets its tween from the fixture's helper, sets the two ends, adds listeners that count into
 * locals, plays it and calls steps(n). Each step is 1/30 s, so a duration times 30 gives its
 * frames: 0.1 s is 3 and 0.3 s is 9. The fixture's aliases only sort the tests into named groups.
 * The last test raises an event by hand, with no engine.
 */
#include <gtest/gtest.h>

#include "engine/log/log.h"
#include "engine/tween/alpha_tween.h"
#include "engine/tween/colour_tween.h"
#include "engine/tween/position_tween.h"
#include "engine/tween/scale_tween.h"
#include "engine/tween/tween_service.h"
#include "unit/support/running_widget.h"

using namespace engine::core;
using namespace engine::tween;
using test_support::Swatch;

namespace {

class TweenTest : public test_support::RunningWidgetTest {
protected:
    // Adds the tween to the fixture's widget, so several calls in one test put several tweens side
    // by side on the same object. It is returned idle: the ends, delay and loop style have to be
    // set before the test plays it.
    template <class T>
    T* tween(double seconds, EaseType ease = EaseType::None) {
        T* t = widget->addComponent<T>();
        t->setDuration(seconds);
        t->setEase(ease);
        return t;
    }
};

using TweenPlay = TweenTest;

TEST_F(TweenPlay, LandsExactlyOnTheEndValueAndFinishesOnceOnTheLastFrame) {
    auto* t = tween<ScaleTween>(0.3, EaseType::QuadraticInOut);
    t->setFrom({0.1f, 0.2f, 0.3f});
    t->setTo({0.7f, 1.3f, 2.9f});
    int finished = 0;
    t->finished().add([&] { ++finished; });
    t->playForward();
    EXPECT_EQ(widget->localScale(), (Vec3{0.1f, 0.2f, 0.3f}));  // placed at the start at once
    steps(8);
    EXPECT_EQ(finished, 0);
    EXPECT_TRUE(t->isPlaying());
    // Eight frames are 0.267 s of 0.3 s, so the run must still be short of its end here.
    EXPECT_NE(widget->localScale(), (Vec3{0.7f, 1.3f, 2.9f}));
    steps(1);  // 9 × 1/30 s = 0.3 s
    EXPECT_EQ(finished, 1);
    EXPECT_FALSE(t->isPlaying());
    // Compared exactly, not nearly: from + (to - from) * 1 in floats may miss 0.7 or 2.9 by a
    // rounding error, so the last frame has to give the end value itself. The ten further frames
    // below show that nothing moves or fires after that.
    EXPECT_EQ(widget->localScale(), (Vec3{0.7f, 1.3f, 2.9f}));
    steps(10);
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(widget->localScale(), (Vec3{0.7f, 1.3f, 2.9f}));
}

TEST_F(TweenPlay, FollowsTheEaseCurveOnTheWay) {
    auto* t = tween<PositionTween>(1.0, EaseType::CubicOut);
    t->setFrom({0, 0, 0});
    t->setTo({30, -60, 0});
    t->playForward();
    steps(15);
    // Fifteen frames are 0.5 s, half of the one-second run. The expected fraction comes from
    // easeFraction itself, so this checks that the curve is applied to every axis, not the shape
    // of the curve.
    const float f = easeFraction(EaseType::CubicOut, 0.5f);
    EXPECT_NEAR(widget->localPosition().x, 30 * f, 1e-4);
    EXPECT_NEAR(widget->localPosition().y, -60 * f, 1e-4);
}

TEST_F(TweenPlay, PlayedInsideAFrameStartsCountingInTheNextFrame) {
    auto* t = tween<PositionTween>(0.1);
    t->setTo({1, 0, 0});
    int finishedAt = 0;
    t->finished().add([&] { finishedAt = static_cast<int>(engine.clock().frameCount()); });
    // The timer fires in the next frame, hence the + 1. The frame in which play is called does not
    // count towards the duration: 0.1 s takes the three frames after it, so the end falls on
    // playFrame + 3. Counting the playing frame too would give playFrame + 2.
    const int playFrame = static_cast<int>(engine.clock().frameCount()) + 1;
    engine.timers().schedule(0,
                             [&] { t->playForward(); });  // runs in the delayed-call phase of the next frame
    // One frame for the timer, three for the tween and one to spare.
    steps(5);
    EXPECT_EQ(finishedAt, playFrame + 3);
}

TEST_F(TweenPlay, BackwardRunsFromTheEndToTheStart) {
    auto* t = tween<PositionTween>(0.5, EaseType::QuadraticIn);
    t->setFrom({-1, 2, 3});
    t->setTo({4, 5, 6});
    int finished = 0;
    t->finished().add([&] { ++finished; });
    t->playBackward();
    EXPECT_EQ(widget->localPosition(), (Vec3{4, 5, 6}));
    steps(5);  // a third of the way back: the curve read from its far end
    // Going back, the time left is eased, not the time gone. With two thirds left, quadratic-in
    // gives 4/9 and x is about -1 + 5 * 0.444 = 1.22. Easing the third already gone would give 1/9
    // and leave x near 3.44.
    EXPECT_NEAR(widget->localPosition().x, -1 + 5 * easeFraction(EaseType::QuadraticIn, 2.0f / 3), 1e-5);
    steps(9);
    EXPECT_EQ(finished, 0);
    steps(1);
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(widget->localPosition(), (Vec3{-1, 2, 3}));
    // The direction outlives the run: it still reads backward after the finish.
    EXPECT_TRUE(t->isBackward());
}

TEST_F(TweenPlay, PunchEndsWhereItStarted) {
    auto* t = tween<PositionTween>(0.3, EaseType::Punch);
    t->setFrom({0.3f, 0.7f, 0});
    t->setTo({10, 10, 0});
    t->playForward();
    steps(1);
    // A punch swings out at once: after one frame of nine, x has already covered more than 4.7 of
    // the 9.7 units towards the far value.
    EXPECT_GT(widget->localPosition().x, 5.0f);
    steps(8);
    // The exact landing applies here too, but on the start value. A last frame that wrote the end
    // value for every curve would leave this widget at (10, 10, 0).
    EXPECT_EQ(widget->localPosition(), (Vec3{0.3f, 0.7f, 0}));
}

TEST_F(TweenPlay, DelayHoldsTheStartValueFirst) {
    auto* t = tween<ScaleTween>(0.3);
    t->setFrom(0.0f);
    t->setTo(1.0f);
    t->setDelay(0.5);
    int finished = 0;
    t->finished().add([&] { ++finished; });
    t->playForward();
    // Fifteen frames use up the 0.5 s delay exactly, and the start value is still in place at that
    // point.
    steps(15);
    EXPECT_EQ(widget->localScale(), (Vec3{0, 0, 0}));
    // Delay and duration add up to 0.8 s, or 24 frames. This brings the count to 23, so the tween
    // is moving but has not finished, and the next step ends it.
    steps(8);
    EXPECT_EQ(finished, 0);
    EXPECT_GT(widget->localScale().x, 0.0f);
    steps(1);
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(widget->localScale(), (Vec3{1, 1, 1}));
}

TEST_F(TweenPlay, FollowsTheScaledClock) {
    auto* t = tween<ScaleTween>(0.3);
    t->setFrom(0.0f);
    t->setTo(1.0f);
    int finished = 0;
    t->finished().add([&] { ++finished; });
    // At half speed a frame adds only 1/60 s to the tween, so 0.3 s needs 18 frames instead of 9.
    // After 17 it has reached about 0.283 s.
    engine.clock().setTimeScale(0.5);
    t->playForward();
    steps(17);
    EXPECT_EQ(finished, 0);
    steps(1);
    EXPECT_EQ(finished, 1);
}

TEST_F(TweenPlay, ZeroDurationFinishesOnTheFirstStep) {
    auto* t = tween<ScaleTween>(0);
    t->setTo(3.0f);
    int finished = 0;
    t->finished().add([&] { ++finished; });
    t->playForward();
    // With a duration of zero there is no fraction of the way to work out, yet one step must still
    // give the end value and a single finish.
    steps(1);
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(widget->localScale(), (Vec3{3, 3, 3}));
}

TEST_F(TweenPlay, PlayingAgainStartsANewRunAndFinishesAgain) {
    auto* t = tween<ScaleTween>(0.1);
    t->setFrom(2.0f);
    t->setTo(4.0f);
    int finished = 0;
    t->finished().add([&] { ++finished; });
    t->playForward();
    steps(3);
    // The first run ended on the third frame. Playing again moves the widget back to the start
    // before any step, and the listener added once stays for the second run, so the count reaches
    // 2.
    t->playForward();
    EXPECT_EQ(widget->localScale(), (Vec3{2, 2, 2}));
    steps(3);
    EXPECT_EQ(finished, 2);
}

TEST_F(TweenPlay, ResetPutsTheStartValueBackWithoutFinishing) {
    auto* t = tween<PositionTween>(0.3);
    t->setFrom({1, 1, 1});
    t->setTo({2, 2, 2});
    int finished = 0;
    t->finished().add([&] { ++finished; });
    t->playForward();
    steps(4);
    t->resetToStart();
    EXPECT_EQ(widget->localPosition(), (Vec3{1, 1, 1}));
    // The reset also ends the run. Only five of the nine frames were left, so a tween that kept
    // its time would have moved and finished well within these twenty.
    steps(20);
    EXPECT_EQ(finished, 0);
    EXPECT_EQ(widget->localPosition(), (Vec3{1, 1, 1}));
}

using TweenEnable = TweenTest;

TEST_F(TweenEnable, DisabledTweenFreezesAndResumesFromWhereItWas) {
    auto* t = tween<PositionTween>(0.3);
    t->setTo({9, 0, 0});
    int finished = 0;
    t->finished().add([&] { ++finished; });
    t->playForward();
    steps(3);
    const Vec3 reached = widget->localPosition();
    t->setEnabled(false);
    // Thirty frames are far more than the six still to run. If time were counted while disabled,
    // the tween would jump to its end on being enabled again.
    steps(30);
    EXPECT_EQ(widget->localPosition(), reached);
    EXPECT_EQ(finished, 0);
    t->setEnabled(true);
    // Three frames were played before the pause, so five more make eight of nine and the single
    // step after them finishes the run.
    steps(5);
    EXPECT_EQ(finished, 0);
    steps(1);
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(widget->localPosition(), (Vec3{9, 0, 0}));
}

TEST_F(TweenEnable, InactiveObjectHoldsItsTween) {
    auto* t = tween<PositionTween>(0.1);
    t->setTo({1, 0, 0});
    t->playForward();
    widget->setActive(false);
    steps(10);
    EXPECT_EQ(widget->localPosition(), (Vec3{0, 0, 0}));
    widget->setActive(true);
    // None of the inactive frames counted, so the whole 0.1 s, three frames, is still to be
    // played.
    steps(3);
    EXPECT_EQ(widget->localPosition(), (Vec3{1, 0, 0}));
}

using TweenLoop = TweenTest;

TEST_F(TweenLoop, LoopStartsOverAndNeverFinishes) {
    auto* t = tween<PositionTween>(1.0 / 3);  // 10 frames
    t->setTo({10, 0, 0});
    t->setLoopStyle(LoopStyle::Loop);
    int finished = 0;
    t->finished().add([&] { ++finished; });
    t->playForward();
    steps(5);
    EXPECT_NEAR(widget->localPosition().x, 5, 1e-4);
    steps(5);
    // The frame that completes a lap shows the start of the next one, not the end value: frame 10
    // gives 0 instead of 10, and frame 13 gives 3.
    EXPECT_EQ(widget->localPosition().x, 0);
    steps(3);
    EXPECT_NEAR(widget->localPosition().x, 3, 1e-4);
    steps(100);
    EXPECT_EQ(finished, 0);
    EXPECT_TRUE(t->isPlaying());
}

TEST_F(TweenLoop, PingPongTurnsAtTheEndValueAndComesBack) {
    auto* t = tween<PositionTween>(1.0 / 3);
    t->setTo({10, 0, 0});
    t->setLoopStyle(LoopStyle::PingPong);
    int finished = 0;
    t->finished().add([&] { ++finished; });
    t->playForward();
    steps(10);
    // Unlike a plain loop, the turning frame shows the end value itself. The way back mirrors the
    // way out: frame 13 gives 10 - 3 = 7, frame 20 is back at 0 and frame 24 is 4 into the next
    // trip. Neither turn raises the finished event.
    EXPECT_EQ(widget->localPosition().x, 10);
    steps(3);
    EXPECT_NEAR(widget->localPosition().x, 7, 1e-4);
    steps(7);
    EXPECT_EQ(widget->localPosition().x, 0);
    steps(4);
    EXPECT_NEAR(widget->localPosition().x, 4, 1e-4);
    EXPECT_EQ(finished, 0);
}

using TweenColour = TweenTest;

TEST_F(TweenColour, TintsOnlyTheFirstGraphicOfTheObject) {
    auto* first = widget->addComponent<Swatch>();
    auto* second = widget->addComponent<Swatch>();
    // A colour that is neither end of the tween, so a change to the second graphic would show.
    second->value = {0.5f, 0.5f, 0.5f, 0.5f};
    auto* t = tween<ColourTween>(0.2);
    t->setFrom({1, 0, 0, 1});
    t->setTo({0, 0.25f, 1, 0});
    t->playForward();
    steps(6);
    EXPECT_EQ(first->value, (Colour{0, 0.25f, 1, 0}));
    EXPECT_EQ(second->value, (Colour{0.5f, 0.5f, 0.5f, 0.5f}));
}

TEST_F(TweenColour, AlphaLeavesRedGreenAndBlueAlone) {
    auto* graphic = widget->addComponent<Swatch>();
    graphic->value = {0.2f, 0.4f, 0.6f, 1};
    auto* t = tween<AlphaTween>(0.2);
    t->setFrom(1);
    t->setTo(0.25f);
    t->playForward();
    steps(3);
    // Three frames of six are half the way: 1 + (0.25 - 1) * 0.5 = 0.625.
    EXPECT_NEAR(graphic->value.a, 0.625f, 1e-6);
    steps(3);
    EXPECT_EQ(graphic->value, (Colour{0.2f, 0.4f, 0.6f, 0.25f}));
}

TEST_F(TweenColour, ObjectWithoutAGraphicIsReportedOnce) {
    // Has to exist before the tween plays, so that it collects an error from the very first frame.
    engine::log::Capture log;
    auto* t = tween<ColourTween>(0.2);
    t->playForward();
    // The run lasts six frames, so an error logged on each of them would show up as more than one
    // entry.
    steps(10);
    ASSERT_EQ(log.errors().size(), 1u);
    EXPECT_EQ(log.errors()[0], "colour tween on \"widget\" has no graphic to tint");
}

using TweenSeveral = TweenTest;

TEST_F(TweenSeveral, TweensOnOneObjectRunSideBySide) {
    auto* graphic = widget->addComponent<Swatch>();
    auto* scale = tween<ScaleTween>(0.1);
    scale->setFrom(0.0f);
    scale->setTo(2.0f);
    auto* move = tween<PositionTween>(0.2);
    move->setTo({5, 6, 7});
    auto* tint = tween<ColourTween>(0.3);
    tint->setFrom({0, 0, 0, 0});
    tint->setTo({1, 1, 1, 1});
    std::vector<std::string> order;
    scale->finished().add([&] { order.push_back("scale"); });
    move->finished().add([&] { order.push_back("move"); });
    tint->finished().add([&] { order.push_back("tint"); });
    // Played in the reverse of the order in which they end, so the list built by the listeners can
    // only come from the durations of 3, 6 and 9 frames.
    for (Tween* t : std::initializer_list<Tween*>{tint, move, scale}) t->playForward();
    steps(3);
    EXPECT_EQ(order, std::vector<std::string>{"scale"});
    EXPECT_EQ(widget->localScale(), (Vec3{2, 2, 2}));
    // The move is three frames into six, half of its way to 5.
    EXPECT_NEAR(widget->localPosition().x, 2.5f, 1e-5);
    steps(6);
    EXPECT_EQ(order, (std::vector<std::string>{"scale", "move", "tint"}));
    EXPECT_EQ(widget->localPosition(), (Vec3{5, 6, 7}));
    EXPECT_EQ(graphic->value, (Colour{1, 1, 1, 1}));
}

using TweenFinished = TweenTest;

TEST_F(TweenFinished, ReplacedEventDropsTheEarlierListeners) {
    auto* t = tween<ScaleTween>(0.1);
    int old = 0, fresh = 0;
    t->finished().add([&] { ++old; });
    // The listeners belong to the event object, so putting in a new one leaves the earlier ones
    // behind with the old.
    t->setFinished(std::make_shared<TweenEvent>());
    EXPECT_EQ(t->finished().listenerCount(), 0u);
    t->finished().add([&] { ++fresh; });
    t->playForward();
    steps(3);
    EXPECT_EQ(old, 0);
    EXPECT_EQ(fresh, 1);
}

TEST_F(TweenFinished, RemovedListenerIsNotCalled) {
    auto* t = tween<ScaleTween>(0.1);
    int kept = 0, removed = 0;
    t->finished().add([&] { ++kept; });
    const auto id = t->finished().add([&] { ++removed; });
    t->finished().remove(id);
    t->playForward();
    steps(3);
    EXPECT_EQ(kept, 1);
    EXPECT_EQ(removed, 0);
}

TEST_F(TweenFinished, DestroyedTweenOrObjectCallsNothing) {
    auto* t = tween<ScaleTween>(0.1);
    int calls = 0;
    t->finished().add([&] { ++calls; });
    t->playForward();
    // Two ways to end a playing tween: destroying the component alone, and below, destroying the
    // object that carries it. Ten frames are more than either would need to finish, and the
    // service must no longer count either of them.
    t->destroy();
    SceneObject* other = engine.activeScene().createObject("other");
    auto* u = other->addComponent<ScaleTween>();
    u->setDuration(0.1);
    u->finished().add([&] { ++calls; });
    u->playForward();
    other->destroy();
    steps(10);
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(engine.service<TweenService>().liveTweenCount(), 0u);
}

TEST_F(TweenFinished, ListenerMayDestroyTheObjectOrReplaceTheEvent) {
    auto* t = tween<ScaleTween>(0.1);
    int later = 0;
    // This drops the tween's event while that event is being raised. The listeners after it must
    // still run, so the raise needs the event to stay alive until it is through. The third
    // listener goes further and destroys the object whose tween is raising.
    t->finished().add([&] { t->setFinished(nullptr); });
    t->finished().add([&] { ++later; });
    t->finished().add([&] { widget->destroy(); });
    t->playForward();
    steps(3);
    EXPECT_EQ(later, 1);
    EXPECT_EQ(engine.activeScene().findObject("widget"), nullptr);
}

TEST(TweenEvent, ListenerRemovedDuringARaiseIsSkippedAndOneAddedWaits) {
    TweenEvent event;
    std::vector<int> calls;
    // Declared ahead of the first listener, which captures it by reference and reads the id only
    // when raised, after the assignment below.
    TweenEvent::ListenerId second = 0;
    event.add([&] {
        calls.push_back(1);
        event.remove(second);
        event.add([&] { calls.push_back(3); });
    });
    second = event.add([&] { calls.push_back(2); });
    // The first listener removes the second before its turn, so 2 is not recorded, and the one it
    // adds has to wait for the next raise. That leaves just 1.
    event.raise();
    EXPECT_EQ(calls, std::vector<int>{1});
    calls.clear();
    event.raise();
    // The listener added last time now runs. The first one also adds another copy in this raise,
    // which again waits, and removes an id that is already gone, which must do no harm.
    EXPECT_EQ(calls, (std::vector<int>{1, 3}));
}

}  // namespace
