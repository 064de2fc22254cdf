/*
 * Plays tween actions for scale, position and colour on a live widget and checks what they leave
 * on it and when they report. A test builds an action on the fixture's rect, plays it, moves time
 * on with steps() and reads the widget. A frame lasts 1/30 s, so 0.1 s is 3 frames, 0.3 s is 9 and
 * 0.5 s is 15. The tween sits on the widget as a component, which is why it can outlive the play,
 * or even the action, that made it.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/log/log.h"
#include "engine/ui/rect_transform.h"
#include "src/foundation/act_serial.h"
#include "src/foundation/ui_act_color.h"
#include "src/foundation/ui_act_position.h"
#include "src/foundation/ui_act_scale.h"
#include "unit/support/running_widget.h"

using namespace engine::core;
using engine::tween::EaseType;
using engine::tween::LoopStyle;
using engine::ui::RectTransform;
using namespace game::foundation;
using test_support::Swatch;

namespace {

class UIActTest : public test_support::RunningWidgetTest {
protected:
    // The base fixture is constructed before this initialiser runs, so its constructor must
    // already have set `widget`; a later SetUp would be too late.
    RectTransform* rect = &RectTransform::of(*widget);
    int reports = 0;

    Act::OnFinishCallBack count() {
        return [this](const ActPtr&) { ++reports; };
    }
    template <class T>
    size_t tweensOnWidget() const {
        return widget->getComponents<T>().size();
    }
};

using UIActScaleTest = UIActTest;

TEST_F(UIActScaleTest, GrowsFromNothingToFullSizeAndReportsOnceAfterItsDuration) {
    auto act = std::make_shared<UIActScale>(rect, 0.0f, 1.0f, 0.3f);
    act->SetFinishCallBack(count());
    act->Play();
    // Play applies the start scale at once. Eight of the nine frames then pass in silence, and the
    // ninth brings both the full scale and the report.
    EXPECT_EQ(widget->localScale(), (Vec3{0, 0, 0}));
    ASSERT_NE(act->TweenScale(), nullptr);
    EXPECT_EQ(act->TweenScale()->ease(), EaseType::None);
    EXPECT_EQ(act->TweenScale()->loopStyle(), LoopStyle::Once);
    steps(8);
    EXPECT_EQ(reports, 0);
    steps(1);
    EXPECT_EQ(reports, 1);
    EXPECT_EQ(widget->localScale(), (Vec3{1, 1, 1}));
    steps(10);
    EXPECT_EQ(reports, 1);
}

TEST_F(UIActScaleTest, StopLeavesTheWidgetWhereItWasWithoutAReport) {
    auto act = std::make_shared<UIActScale>(rect, 0.0f, 1.0f, 0.3f);
    act->SetFinishCallBack(count());
    act->Play();
    steps(3);
    act->Stop();
    // Read after Stop, so the later comparison shows that nothing moves it; the 20 frames outlast
    // the 6 the tween had left.
    const Vec3 reached = widget->localScale();
    EXPECT_GT(reached.x, 0.0f);
    steps(20);
    EXPECT_EQ(widget->localScale(), reached);
    EXPECT_EQ(reports, 0);
}

TEST_F(UIActScaleTest, EachPlayLeavesATweenAndReleaseDestroysOnlyTheLast) {
    auto act = std::make_shared<UIActScale>(rect, 0.5f, 2.0f, 0.1f);
    act->SetFinishCallBack(count());
    act->Play();
    steps(3);
    // The second Play adds a tween beside the finished one, and the action now points at the
    // newer, so Release leaves the first on the widget.
    act->Play();
    steps(3);
    EXPECT_EQ(reports, 2);
    EXPECT_EQ(tweensOnWidget<engine::tween::ScaleTween>(), 2u);
    act->Release();
    EXPECT_EQ(tweensOnWidget<engine::tween::ScaleTween>(), 1u);
    EXPECT_EQ(act->TweenScale(), nullptr);
}

TEST_F(UIActScaleTest, EaseAndLoopStyleReachTheTweenAtTheNextPlay) {
    auto act = std::make_shared<UIActScale>(rect, 0.0f, 1.0f, 0.3f);
    // Both settings are made before Play because the tween that takes them does not exist until
    // then.
    act->SetEaseType(static_cast<EaseType>(26));
    act->SetLoopStyle(LoopStyle::PingPong);
    act->SetFinishCallBack(count());
    act->Play();
    EXPECT_EQ(act->TweenScale()->ease(), EaseType::BounceInOut);
    EXPECT_EQ(act->TweenScale()->loopStyle(), LoopStyle::PingPong);
    steps(60);
    EXPECT_EQ(reports, 0);  // a ping-pong tween never finishes, so neither does its action
}

TEST_F(UIActScaleTest, AnActionDroppedWhileItsTweenRunsReportsNothing) {
    auto act = std::make_shared<UIActScale>(rect, 0.0f, 1.0f, 0.1f);
    act->SetFinishCallBack(count());
    act->Play();
    // This is the test's only reference. Five frames cover the tween's three, so its finish falls
    // after the action is gone.
    act.reset();
    steps(5);
    EXPECT_EQ(reports, 0);
    EXPECT_EQ(widget->localScale(), (Vec3{1, 1, 1}));  // the tween itself runs to its end
}

TEST_F(UIActScaleTest, AWidgetThatIsGoneIsReported) {
    auto act = std::make_shared<UIActScale>(rect, 0.0f, 1.0f, 0.1f);
    widget->destroy();
    engine::log::Capture log;
    act->Play();
    EXPECT_EQ(log.errors(), std::vector<std::string>{"tween action has no widget to animate"});
    EXPECT_EQ(act->TweenScale(), nullptr);
}

using UIActPositionTest = UIActTest;

TEST_F(UIActPositionTest, MovesToTheEndPositionAndReports) {
    auto act = std::make_shared<UIActPosition>(rect, Vec3{-10, 5, 0}, Vec3{0.3f, 70.7f, 0}, 0.5f);
    act->SetEaseType(EaseType::BackOut);
    act->SetFinishCallBack(count());
    act->Play();
    EXPECT_EQ(widget->localPosition(), (Vec3{-10, 5, 0}));
    // BackOut overshoots on the way, so the exact match shows that the last of the 15 frames lands
    // on the end position itself.
    steps(15);
    EXPECT_EQ(reports, 1);
    EXPECT_EQ(widget->localPosition(), (Vec3{0.3f, 70.7f, 0}));
}

using UIActColorTest = UIActTest;

TEST_F(UIActColorTest, TintsTheWidgetsGraphicAndReports) {
    // The action is given only the rect and finds the graphic through the widget, so the swatch
    // has to be there before Play.
    auto* graphic = widget->addComponent<Swatch>();
    auto act = std::make_shared<UIActColor>(rect, Colour{1, 1, 1, 0}, Colour{0.2f, 0.4f, 0.6f, 1}, 0.2f);
    act->SetFinishCallBack(count());
    act->Play();
    EXPECT_EQ(graphic->value, (Colour{1, 1, 1, 0}));
    steps(6);
    EXPECT_EQ(reports, 1);
    EXPECT_EQ(graphic->value, (Colour{0.2f, 0.4f, 0.6f, 1}));
}

TEST_F(UIActTest, TweenActionsChainInASerial) {
    auto* graphic = widget->addComponent<Swatch>();
    auto fadeIn = std::make_shared<UIActColor>(rect, Colour{1, 1, 1, 0}, Colour{1, 1, 1, 1}, 0.1f);
    auto pop = std::make_shared<UIActScale>(rect, 1.0f, 1.5f, 0.2f);
    auto slide = std::make_shared<UIActPosition>(rect, Vec3{0, 0, 0}, Vec3{0, 100, 0}, 0.1f);
    pop->SetDely(0.5f);
    auto serial = std::make_shared<ActSerial>();
    // The children run in list order. The whole chain is 4 + 21 + 4 = 29 frames, and the serial
    // reports only when the last child ends.
    serial->AddChildAct(std::vector<ActPtr>{fadeIn, pop, slide});
    serial->SetFinishCallBack(count());
    serial->Play();
    // fade: starts in frame +1, runs 3 frames; pop: 0.5 s after that, then 6 frames; slide: 1 + 3.
    steps(1 + 3);
    EXPECT_EQ(graphic->value.a, 1.0f);
    EXPECT_EQ(widget->localScale(), (Vec3{1, 1, 1}));
    steps(15 + 6);
    EXPECT_EQ(widget->localScale(), (Vec3{1.5f, 1.5f, 1.5f}));
    EXPECT_EQ(reports, 0);
    steps(1 + 3);
    EXPECT_EQ(widget->localPosition(), (Vec3{0, 100, 0}));
    EXPECT_EQ(reports, 1);
    // Releasing the serial is enough to clear its children's tweens; the count is taken one frame
    // later.
    serial->Release();
    steps(1);
    EXPECT_EQ(tweensOnWidget<engine::tween::Tween>(), 0u);
}

}  // namespace
