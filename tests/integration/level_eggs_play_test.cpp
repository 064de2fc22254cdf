// Headless play of the egg level, which stands outside the level sequence, through the scripted
// driver: in from the level select's egg button, smash eggs as they come, strike a bomb, and see the
// result screen count the eggs without storing anything.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/scene_object.h"
#include "integration/play_session.h"
#include "src/levels/level_eggs_item.h"

using game::levels::EggsItemState;
using game::levels::LevelEggsItem;
using play_test::DataFolder;
using play_test::PlaySession;

namespace {

constexpr int kCells = 9;

const std::string kToEggs =
    "until-state MainUI 10\n"
    "tap MainUI/playBtn\n"
    "until-state LevelUI 10\n"
    "tap LevelUI/eggsBtn\n"
    "until-state PlayUI 10\n";

std::string cellPath(int cell) {
    return "LevelEggs/item" + std::to_string(cell);
}

const LevelEggsItem* cellAt(PlaySession& game, int cell) {
    engine::core::SceneObject* object = game.find(cellPath(cell));
    return object ? object->getComponent<LevelEggsItem>() : nullptr;
}

// The first cell, from 1, that holds `state`; 0 when none does.
int firstCell(PlaySession& game, EggsItemState state) {
    for (int cell = 1; cell <= kCells; ++cell)
        if (const LevelEggsItem* item = cellAt(game, cell); item && item->itemState == state) return cell;
    return 0;
}

std::string tapCell(int cell) {
    return "tap " + cellPath(cell) + "/button\n";
}

// A run with a few levels already passed, so an unlocking or best-score write would show.
app::Options threeLevelsPassed() {
    app::Options options;
    options.settings = {{"max_level", 3}};
    return options;
}

TEST(LevelEggsPlay, EggsSmashedAsTheyComeAreCountedAndNothingIsStored) {
    DataFolder data;
    PlaySession game(data.path(), threeLevelsPassed());
    game.play(kToEggs);
    const auto ready = game.now();
    ASSERT_EQ(ready["levelType"], "LevelEggs");
    EXPECT_EQ(ready["curLevel"], -1);
    EXPECT_EQ(ready["targetScore"], 0) << "the egg level has no target";
    EXPECT_EQ(play_test::textAt(game, "PlayUI/levelText"), "Bonus: Egg Smash");
    EXPECT_FLOAT_EQ(ready["curLevelTime"].get<float>(), 60.0f);
    const auto storedBefore = ready["settings"];

    // Smash whatever egg is up; wait a little when the field holds none.
    int smashed = 0;
    for (int look = 0; smashed < 30 && look < 1000; ++look) {
        const int egg = firstCell(game, EggsItemState::Egg);
        ASSERT_EQ(game.run(egg ? tapCell(egg) : "frames 4\n"), 0) << game.errors();
        if (egg) ++smashed;
        ASSERT_EQ(game.now()["score"], smashed);
    }
    ASSERT_EQ(smashed, 30) << "eggs keep coming while the clock runs";
    EXPECT_TRUE(game.now()["isPlaying"].get<bool>());
    EXPECT_EQ(play_test::textAt(game, "LevelEggs/scoreText"), "30");

    // Wait for a bomb and strike it: no point, and it stays in its cell past its 3.8 s + 0.5 s.
    int bomb = 0;
    for (int waited = 0; !bomb && waited < 100; ++waited) {
        ASSERT_EQ(game.run("frames 4\n"), 0) << game.errors();
        bomb = firstCell(game, EggsItemState::Bomb);
    }
    ASSERT_NE(bomb, 0) << "a bomb comes at odds of 0.15 per placement";
    game.play(tapCell(bomb));
    EXPECT_EQ(game.now()["score"], smashed);
    game.play("frames 150\n");
    EXPECT_EQ(cellAt(game, bomb)->itemState, EggsItemState::Bomb);
    EXPECT_EQ(game.now()["score"], smashed);

    game.play("until-state ResultUI 7000\nframes 40\n");
    const auto result = game.now();
    EXPECT_EQ(result["gameState"], "ResultUI");
    EXPECT_EQ(play_test::textAt(game, "ResultUI/resultText"), "Level Complete");
    EXPECT_EQ(play_test::textAt(game, "ResultUI/resultTipText"), "Eggs smashed: " + std::to_string(smashed));
    EXPECT_EQ(game.find("ResultUI/nextBtn"), nullptr) << "the egg level has no next level";
    EXPECT_EQ(result["settings"], storedBefore) << "no best score, no unlocking";
    EXPECT_EQ(game.setting("max_level"), 3);
    EXPECT_EQ(result["maxOpenLevel"], 3);

    game.play("tap ResultUI/replayBtn\nuntil-state PlayUI 10\n");
    const auto again = game.now();
    EXPECT_EQ(again["levelType"], "LevelEggs");
    EXPECT_EQ(again["curLevel"], -1);
    EXPECT_EQ(again["score"], 0);
    EXPECT_FALSE(again["isPlaying"].get<bool>());
    EXPECT_FLOAT_EQ(again["curLevelTime"].get<float>(), 60.0f);
    EXPECT_EQ(play_test::textAt(game, "PlayUI/levelText"), "Bonus: Egg Smash");
    EXPECT_EQ(play_test::textAt(game, "LevelEggs/scoreText"), "0");
    EXPECT_NE(cellAt(game, bomb)->itemState, EggsItemState::Bomb) << "the reset clears the struck bomb";
    EXPECT_NE(firstCell(game, EggsItemState::Egg), 0) << "one or two eggs to start with";
}

}  // namespace
