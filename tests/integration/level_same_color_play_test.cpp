// Headless play of the same-colour level (level 7) through the scripted driver: the test looks at the
// cells' colours, picks the colour that takes the fewest touches and moves every cell round to it.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <vector>

#include "engine/core/scene_object.h"
#include "integration/play_session.h"
#include "src/levels/level_colours.h"
#include "src/levels/text_button.h"

using play_test::DataFolder;
using play_test::PlaySession;

namespace {

constexpr int kLevelIndex = 6;
constexpr int kTarget = 5;
constexpr int kCells = 9;

namespace colours = game::levels::level_colours;
// A touch moves a cell on to the next colour of this cycle.
constexpr std::array<engine::core::Colour, 4> kCycle{colours::red, colours::green, colours::yellow,
                                                     colours::blue};

std::string cellPath(int index) {
    return "LevelSameColor/tbList/" + std::to_string(index);
}

// Each cell's place in the cycle as it shows now; -1 for a cell missing or of another colour.
std::vector<int> cellColours(PlaySession& game) {
    std::vector<int> places;
    for (int i = 0; i < kCells; ++i) {
        engine::core::SceneObject* cell = game.find(cellPath(i));
        const auto* button = cell ? cell->getComponent<game::levels::TextButton>() : nullptr;
        int place = -1;
        if (button && button->image)
            for (size_t c = 0; c < kCycle.size(); ++c)
                if (button->image->colour() == kCycle[c]) place = static_cast<int>(c);
        places.push_back(place);
    }
    return places;
}

// The touches, cell by cell, that bring every cell to the colour needing the fewest; a deal that is
// already one colour is scored only after a touch, so a full turn of one cell.
std::vector<int> touchesToOneColour(const std::vector<int>& places) {
    const int cycle = static_cast<int>(kCycle.size());
    std::vector<int> best;
    for (int target = 0; target < cycle; ++target) {
        std::vector<int> touches;
        for (int i = 0; i < static_cast<int>(places.size()); ++i)
            for (int step = (target - places[static_cast<size_t>(i)] + cycle) % cycle; step > 0; --step)
                touches.push_back(i);
        if (target == 0 || touches.size() < best.size()) best = touches;
    }
    if (best.empty()) best.assign(kCycle.size(), 0);
    return best;
}

TEST(LevelSameColorPlay, FiveRoundsOfOneColourWinTheLevel) {
    DataFolder data;
    PlaySession game(data.path(), play_test::allLevelsOpen());
    game.play(play_test::toLevel(kLevelIndex));
    ASSERT_EQ(game.now()["levelType"], "LevelSameColor");

    nlohmann::json first;
    int touches = 0;
    for (int round = 0; round < kTarget; ++round) {
        const std::vector<int> places = cellColours(game);
        ASSERT_EQ(std::count(places.begin(), places.end(), -1), 0)
            << "every cell shows a colour of the cycle";
        for (int cell : touchesToOneColour(places)) {
            game.play("tap " + cellPath(cell) + "\n");
            ASSERT_FALSE(::testing::Test::HasFatalFailure());
            if (++touches == 1) first = game.now();
            // A new deal follows the touch that scores; the rest of the plan is void.
            if (game.now()["score"] == round + 1) break;
        }
        ASSERT_EQ(game.now()["score"], round + 1) << "round " << round;
    }
    EXPECT_TRUE(first["isPlaying"].get<bool>());
    RecordProperty("touches", touches);
    play_test::expectTargetReachedInTime(game, "LevelSameColor/scoreText", "Rounds: 5", kTarget,
                                         game.now()["frame"].get<long>() - first["frame"].get<long>());
    play_test::expectWinOfAnOpenLevel(game, "LevelSameColor", kTarget);
}

// Every touch of a cell is a move (the first starts the clock), but while the colours stay mixed
// nothing scores: four touches take one cell round the whole cycle back to where it was.
TEST(LevelSameColorPlay, TouchesThatLeaveTheColoursMixedScoreNothing) {
    DataFolder data;
    PlaySession game(data.path(), play_test::allLevelsOpen());
    game.play(play_test::toLevel(kLevelIndex));
    const std::vector<int> dealt = cellColours(game);
    ASSERT_LT(std::count(dealt.begin() + 1, dealt.end(), dealt[1]), kCells - 1)
        << "the other cells are mixed, so no colour of the first one makes all equal";
    EXPECT_FALSE(game.now()["isPlaying"].get<bool>());

    const int cycle = static_cast<int>(kCycle.size());
    for (int touch = 1; touch <= cycle; ++touch) {
        game.play("tap " + cellPath(0) + "\n");
        std::vector<int> expected = dealt;
        expected[0] = (dealt[0] + touch) % cycle;
        EXPECT_EQ(cellColours(game), expected) << "touch " << touch;
        const auto now = game.now();
        EXPECT_EQ(now["score"], 0) << "touch " << touch;
        EXPECT_TRUE(now["isPlaying"].get<bool>()) << "touch " << touch;
        EXPECT_LT(now["curLevelTime"].get<float>(), 60.0f);
    }
    EXPECT_EQ(play_test::textAt(game, "LevelSameColor/scoreText"), "Rounds: 0");
}

}  // namespace
