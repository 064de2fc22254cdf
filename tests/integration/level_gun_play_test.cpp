// Headless play of the gun level (level 9) through the scripted driver: every shot of the fire button
// is a point, and a shot fires on the button's release.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/core/scene_object.h"
#include "engine/ui/image.h"
#include "integration/play_session.h"

using play_test::DataFolder;
using play_test::PlaySession;

namespace {

constexpr int kLevelIndex = 8;
constexpr int kTarget = 1600;

std::string shots(int n) {
    std::string s;
    for (int i = 0; i < n; ++i) s += "tap LevelGun/gunBtn\n";
    return s;
}

bool flashShown(PlaySession& game) {
    engine::core::SceneObject* flash = game.find("LevelGun/gunImage/showImage");
    const auto* image = flash ? flash->getComponent<engine::ui::Image>() : nullptr;
    return image && image->isActiveAndEnabled();
}

TEST(LevelGunPlay, SixteenHundredShotsWinTheLevel) {
    DataFolder data;
    PlaySession game(data.path(), play_test::allLevelsOpen());
    game.play(play_test::toLevel(kLevelIndex));
    ASSERT_EQ(game.now()["levelType"], "LevelGun");
    EXPECT_EQ(play_test::textAt(game, "LevelGun/scoreText"), "Shots: 0");

    game.play(shots(1));
    EXPECT_EQ(game.now()["score"], 1);
    EXPECT_TRUE(game.now()["isPlaying"].get<bool>());
    // Two frames a shot: 3200 frames for the target, in chunks read as a player watches the counter.
    for (int chunk = 0; game.now()["score"] < kTarget && chunk < 8; ++chunk) {
        const int before = game.now()["score"];
        const int next = std::min(400, kTarget - before);
        ASSERT_EQ(game.run(shots(next)), 0) << game.errors();
        EXPECT_EQ(game.now()["score"], before + next) << "every shot counts";
    }
    play_test::expectTargetReachedInTime(game, "LevelGun/scoreText", "Shots: 1600", kTarget,
                                         play_test::framesOnTheClock(game));
    play_test::expectWinOfAnOpenLevel(game, "LevelGun", kTarget);
    EXPECT_NE(game.find("ResultUI/nextBtn"), nullptr);
}

// A press alone fires nothing, and a press that slides off the button before it is released is no
// click: neither scores nor starts the clock. The next full tap fires.
TEST(LevelGunPlay, APressThatIsNotReleasedOnTheButtonIsIgnored) {
    DataFolder data;
    PlaySession game(data.path(), play_test::allLevelsOpen());
    game.play(play_test::toLevel(kLevelIndex) + "down LevelGun/gunBtn\nframes 10\n");
    const auto held = game.now();
    EXPECT_EQ(held["score"], 0);
    EXPECT_FALSE(held["isPlaying"].get<bool>());
    EXPECT_FALSE(flashShown(game));

    game.play("up LevelGun/target\nframes 10\n");
    const auto slid = game.now();
    EXPECT_EQ(slid["score"], 0);
    EXPECT_FALSE(slid["isPlaying"].get<bool>());
    EXPECT_FLOAT_EQ(slid["curLevelTime"].get<float>(), 60.0f);

    game.play(shots(1));
    EXPECT_EQ(game.now()["score"], 1);
    EXPECT_TRUE(game.now()["isPlaying"].get<bool>());
    EXPECT_TRUE(flashShown(game)) << "for 0.1 s after the shot";
    EXPECT_EQ(play_test::textAt(game, "LevelGun/scoreText"), "Shots: 1");
}

}  // namespace
