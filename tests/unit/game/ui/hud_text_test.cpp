/*
 * Follows the time penalty text of the HUD through its animation in a started game. ShowReduceSec
 * sets the text, places its root and starts a run: 0.5 s of rising by 60 units, then 0.2 s of
 * fading out. Fifteen steps make up the 0.5 s, so the step counts in the tests are thirtieths of a
 * second. A second call during a run starts over from the beginning.
 */
#include "src/ui/hud_text.h"

#include <gtest/gtest.h>

#include "unit/game/support/flow_test_support.h"

namespace {

using engine::core::Colour;
using engine::core::Vec3;
using flow_test::FlowGame;

class HUDTextTest : public ::testing::Test {
protected:
    void SetUp() override { game.start(); }

    engine::ui::Text& text() { return *game.hud().reduceSecText.get(); }
    engine::core::SceneObject& label() { return text().sceneObject(); }

    FlowGame game;
};

TEST_F(HUDTextTest, PenaltyAppearsAtThePositionRisesSixtyUnitsThenFades) {
    // Counted before the run, to show at the end that the tweens added to the label are gone
    // again.
    const size_t components = label().componentCount();
    game.hud().ShowReduceSec(5, {320, 480, 0});
    EXPECT_EQ(text().text(), "-5Sec");
    EXPECT_EQ(game.hud().reduceSecRoot->sceneObject().worldPosition(), (Vec3{320, 480, 0}));
    EXPECT_EQ(text().colour(), (Colour{1, 0, 0, 1}));
    EXPECT_EQ(label().localPosition(), (Vec3{0, 0, 0}));

    // Eight of the fifteen rising steps, so the label is a little past half the time and strictly
    // between 0 and 60.
    game.steps(8);
    EXPECT_GT(label().localPosition().y, 0.0f);
    EXPECT_LT(label().localPosition().y, 60.0f);
    EXPECT_EQ(text().colour().a, 1.0f) << "it keeps its colour while it rises";

    game.steps(7);  // 0.5 s
    EXPECT_EQ(label().localPosition(), (Vec3{0, 60, 0}));
    EXPECT_EQ(text().colour().a, 1.0f);

    // Step 18 is 0.6 s, halfway through the fade, so the alpha is strictly between its ends.
    game.steps(3);
    EXPECT_GT(text().colour().a, 0.0f);
    EXPECT_LT(text().colour().a, 1.0f);
    game.steps(3);  // 0.2 s more
    EXPECT_EQ(text().colour(), (Colour{1, 0, 0, 0}));
    EXPECT_EQ(label().localPosition(), (Vec3{0, 60, 0}));
    // The components are counted one step after the fade has ended, which leaves a frame for the
    // tweens to be removed.
    game.steps(1);
    EXPECT_EQ(label().componentCount(), components) << "the tweens went with their run";
}

TEST_F(HUDTextTest, ANewPenaltyRestartsTheText) {
    game.hud().ShowReduceSec(3, {100, 100, 0});
    // Ten steps stop the first run in mid-rise, with the label already off its starting place.
    game.steps(10);
    game.hud().ShowReduceSec(7, {500, 900, 0});
    EXPECT_EQ(text().text(), "-7Sec");
    EXPECT_EQ(label().localPosition(), (Vec3{0, 0, 0}));
    EXPECT_EQ(text().colour(), (Colour{1, 0, 0, 1}));
    EXPECT_EQ(game.hud().reduceSecRoot->sceneObject().worldPosition(), (Vec3{500, 900, 0}));
    // One second is longer than the whole 0.7 s run, so the end state must be reached, with
    // nothing left over from the first penalty.
    game.steps(30);
    EXPECT_EQ(label().localPosition(), (Vec3{0, 60, 0}));
    EXPECT_EQ(text().colour().a, 0.0f);
}

}  // namespace
