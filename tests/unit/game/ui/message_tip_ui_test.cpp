/*
 * Checks the tip's timing frame by frame: ShowTip sets the text, puts the slide back at its start
 * and keeps the tip up for the given number of seconds. The fixture fetches and starts the tip
 * once, and the tests then count engine steps up to the frame on which it hides.
 */
#include "src/ui/message_tip_ui.h"

#include <gtest/gtest.h>

#include "src/core/u_const.h"
#include "unit/game/support/dialogs_test_support.h"

using game::ui::MessageTipUI;

namespace {

// Must match the length of an engine step, as the tests turn seconds into steps with it: a tip of
// 1 second is up after 29 steps and gone after 30.
constexpr int kFramesPerSecond = 30;

// The registry's tip from the project's template, started.
class MessageTipUITest : public dialogs_test::DialogsFixture {
protected:
    MessageTipUITest() {
        tip = panels->GetPanel<MessageTipUI>(game::core::UConst::MessageTipUI_TemplateName);
        engine.step();
    }
    void steps(int n) {
        for (int i = 0; i < n; ++i) engine.step();
    }
    engine::core::Vec3 tipPosition() const { return tip->tweenPos->sceneObject().localPosition(); }

    MessageTipUI* tip = nullptr;
};

TEST_F(MessageTipUITest, ShowsTheTextAndHidesAfterItsTimeHavingSlidToTheTweensEnd) {
    ASSERT_NE(tip, nullptr);
    EXPECT_FALSE(tip->IsShow());
    tip->ShowTip("123", 1);
    EXPECT_TRUE(tip->IsShow());
    EXPECT_EQ(tip->content->text(), "123");
    EXPECT_EQ(tipPosition(), tip->tweenPos->from());
    steps(kFramesPerSecond - 1);
    EXPECT_TRUE(tip->IsShow());
    steps(1);
    EXPECT_FALSE(tip->IsShow());
    EXPECT_EQ(tipPosition(), tip->tweenPos->to());
    EXPECT_EQ(panels->GetPanel<MessageTipUI>(game::core::UConst::MessageTipUI_TemplateName), tip)
        << "the tip is handed out again, not released";
}

TEST_F(MessageTipUITest, ASecondTipRestartsTheSlideAndTheFullTime) {
    tip->ShowTip("first", 1);
    steps(kFramesPerSecond / 2);
    tip->ShowTip("second", 1);
    EXPECT_EQ(tip->content->text(), "second");
    EXPECT_EQ(tipPosition(), tip->tweenPos->from());
    // The first tip had 15 frames behind it, so this brings the total to 44, past the 30 at which
    // it would have hidden.
    steps(kFramesPerSecond - 1);
    EXPECT_TRUE(tip->IsShow()) << "still shown a second after the first tip";
    steps(1);
    EXPECT_FALSE(tip->IsShow());
}

TEST_F(MessageTipUITest, TheTimeGivenIsTheSlidesDuration) {
    tip->ShowTip("slow", 2);
    EXPECT_DOUBLE_EQ(tip->tweenPos->duration(), 2);
    // Two seconds are 60 frames, so the tip is checked after 59 and again after the last one.
    steps(2 * kFramesPerSecond - 1);
    EXPECT_TRUE(tip->IsShow());
    steps(1);
    EXPECT_FALSE(tip->IsShow());
}

}  // namespace
