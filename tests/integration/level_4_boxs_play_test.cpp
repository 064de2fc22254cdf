// Headless play of the four-boxes level (level 3) through the scripted driver: the test looks at
// which boxes are shown and touches one, as a player does.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/scene_object.h"
#include "integration/play_session.h"
#include "src/levels/button_down.h"
#include "src/levels/level_4_boxs.h"

using game::levels::Level4Boxs;
using play_test::DataFolder;
using play_test::PlaySession;

namespace {

constexpr int kLevelIndex = 2;
constexpr int kTarget = 200;
// The shown boxes grow in over 0.1 s when the level opens; a player looks before touching.
const std::string kLookAtTheBoxes = "frames 10\n";

// The shown boxes, as the player sees them; empty when the level is not on screen.
std::vector<int> shownBoxes(PlaySession& game) {
    engine::core::SceneObject* root = game.find("Level4Boxs");
    const Level4Boxs* level = root ? root->getComponent<Level4Boxs>() : nullptr;
    return level ? level->ActiveIndexList() : std::vector<int>{};
}

std::string boxPath(int index) {
    return "Level4Boxs/tbList/" + std::to_string(index);
}

// The box shown longest: fully grown by now.
int liveBox(PlaySession& game) {
    const std::vector<int> shown = shownBoxes(game);
    return shown.empty() ? 0 : shown.front();
}

TEST(Level4BoxsPlay, TwoHundredShownBoxesTouchedWinTheLevel) {
    DataFolder data;
    PlaySession game(data.path(), play_test::allLevelsOpen());
    game.play(play_test::toLevel(kLevelIndex) + kLookAtTheBoxes);
    ASSERT_EQ(game.now()["levelType"], "Level4Boxs");
    ASSERT_EQ(shownBoxes(game).size(), 4u);

    game.play("tap " + boxPath(liveBox(game)) + "\n");
    const auto first = game.now();
    EXPECT_TRUE(first["isPlaying"].get<bool>());
    EXPECT_EQ(first["score"], 1);
    for (int touched = 1; touched < kTarget && !::testing::Test::HasFatalFailure(); ++touched)
        game.play("tap " + boxPath(liveBox(game)) + "\n");
    EXPECT_EQ(shownBoxes(game).size(), 4u);
    play_test::expectTargetReachedInTime(game, "Level4Boxs/countText", "Boxes: 200", kTarget,
                                         game.now()["frame"].get<long>() - first["frame"].get<long>());
    play_test::expectWinOfAnOpenLevel(game, "Level4Boxs", kTarget);
}

// A box that was just touched shrinks away for a tenth of a second; a finger landing on it in that
// time scores nothing and shows no further box.
TEST(Level4BoxsPlay, TouchOnAShrinkingBoxScoresNothing) {
    DataFolder data;
    PlaySession game(data.path(), play_test::allLevelsOpen());
    game.play(play_test::toLevel(kLevelIndex) + kLookAtTheBoxes);
    const int box = liveBox(game);
    game.play("tap " + boxPath(box) + "\n");
    ASSERT_EQ(game.now()["score"], 1);
    const std::vector<int> shown = shownBoxes(game);
    ASSERT_EQ(shown.size(), 4u);
    ASSERT_EQ(std::count(shown.begin(), shown.end(), box), 0);

    engine::core::SceneObject* cell = game.find(boxPath(box));
    ASSERT_NE(cell, nullptr);
    const float scale = cell->localScale().x;
    ASSERT_GT(scale, 0.0f);
    ASSERT_LT(scale, 1.0f) << "still shrinking";
    const auto* press = cell->getComponent<game::levels::ButtonDown>();
    ASSERT_NE(press, nullptr);
    game.play("down " + boxPath(box) + "\n");
    EXPECT_TRUE(press->isButtonDown) << "the finger is on the box";
    EXPECT_EQ(game.now()["score"], 1);
    EXPECT_EQ(shownBoxes(game), shown);
    EXPECT_EQ(play_test::textAt(game, "Level4Boxs/countText"), "Boxes: 1");
    game.play("up " + boxPath(box) + "\n");
}

}  // namespace
