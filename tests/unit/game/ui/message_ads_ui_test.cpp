/*
 * Checks two ad prompts taken from the panel registry: a plain one that its close button hides,
 * and a sliding one that waits at its start position with its tween disabled. Every test fetches
 * its panel and steps the engine once to start it before relying on its state.
 */
#include <gtest/gtest.h>

#include "engine/log/log.h"
#include "src/ui/message_ads_tween_ui.h"
#include "src/ui/message_ads_ui.h"
#include "unit/game/support/dialogs_test_support.h"

namespace {

class MessageAdsUITest : public dialogs_test::DialogsFixture {};

TEST_F(MessageAdsUITest, TheAdPromptClosesWithItsCloseButton) {
    auto* prompt = panels->GetPanel<game::ui::MessageAdsUI>("MessageAdsUI");
    ASSERT_NE(prompt, nullptr);
    engine.step();
    prompt->Show();
    tap(*prompt->closeBtn);
    EXPECT_FALSE(prompt->IsShow());
}

TEST_F(MessageAdsUITest, TheSlidingPromptStartsAtItsStartWithItsTweenHeld) {
    auto* prompt = panels->GetPanel<game::ui::MessageAdsTweenUI>("MessageAdsTweenUI");
    ASSERT_NE(prompt, nullptr);
    engine.step();
    EXPECT_EQ(prompt->sceneObject().worldPosition(), prompt->fromPos);
    ASSERT_TRUE(prompt->tweenPosition);
    EXPECT_EQ(prompt->tweenPosition->from(), prompt->fromPos);
    EXPECT_EQ(prompt->tweenPosition->to(), prompt->toPos);
    EXPECT_FALSE(prompt->tweenPosition->enabled());
    engine.step();
    EXPECT_EQ(prompt->sceneObject().worldPosition(), prompt->fromPos) << "the tween does not play by itself";
}

TEST_F(MessageAdsUITest, TheSlidingPromptsAdButtonHasNoEffect) {
    // The Ref turns false once the panel is destroyed, so the check after the tap can tell a
    // closed panel from a destroyed one.
    engine::core::Ref<game::ui::MessageAdsTweenUI> prompt(
        panels->GetPanel<game::ui::MessageAdsTweenUI>("MessageAdsTweenUI"));
    engine.step();
    prompt->Show();
    prompt->sceneObject().setWorldPosition(prompt->toPos);  // where its slide would bring it
    int clicks = 0;
    // The counter proves that the tap reached the button. Without it, a tap that missed would also
    // leave the log and the opened pages empty.
    prompt->adsBtn->onClick().addListener([&clicks] { ++clicks; });
    engine.step();
    engine::log::Capture log;
    tap(*prompt->adsBtn);
    EXPECT_EQ(clicks, 1);
    ASSERT_TRUE(prompt);
    EXPECT_TRUE(prompt->IsShow());
    EXPECT_TRUE(log.lines().empty());
    EXPECT_TRUE(opened().empty());
}

}  // namespace
