// The music of the screens: the main menu loops "bgm", the play screen "bgm_play", each a moment
// after its screen shows; the music switch ("MusicKey") mutes the channel without stopping it.
#include <gtest/gtest.h>

#include <string>

#include "engine/audio/audio_clip.h"
#include "src/foundation/sound_manager.h"
#include "unit/game/support/flow_test_support.h"

namespace {

using flow_test::FlowGame;

// A copy of the music channel's state at one moment, so an earlier reading can be compared with a
// later one.
struct Music {
    std::string clip;
    bool playing = false;
    bool looping = false;
    bool muted = false;
};

Music musicNow() {
    const auto& channel = game::foundation::SoundManager::Instance()->musicChannel;
    // Without a channel the result is an empty clip name and false flags, so a test fails on its
    // expectations instead of crashing.
    if (!channel) return {};
    return {channel->clip() ? channel->clip()->name() : "", channel->isPlaying(), channel->loop(),
            channel->muted()};
}

void stepSeconds(FlowGame& game, double seconds) {
    // At 30 frames a second the cast drops any fraction, and the extra frame carries the clock
    // past the time asked for: 0.5 gives 15 + 1 = 16 steps.
    for (int frame = 0; frame < static_cast<int>(seconds * 30) + 1; ++frame) game.engine().step();
}

TEST(MusicTrack, TheMenuAndThePlayScreenEachLoopTheirOwnTrack) {
    FlowGame game;
    game.start();
    stepSeconds(game, 0.5);
    Music menu = musicNow();
    EXPECT_NE(menu.clip.find("bgm"), std::string::npos) << menu.clip;
    // "bgm" is also the start of "bgm_play", so the search above would accept the play screen's
    // track as well. This one rules it out.
    EXPECT_EQ(menu.clip.find("bgm_play"), std::string::npos) << menu.clip;
    EXPECT_TRUE(menu.playing);
    EXPECT_TRUE(menu.looping);
    EXPECT_FALSE(menu.muted);
    const std::string menuClip = menu.clip;

    game.startLevel(0);
    stepSeconds(game, 0.5);
    Music play = musicNow();
    EXPECT_NE(play.clip.find("bgm_play"), std::string::npos) << play.clip;
    EXPECT_TRUE(play.playing);

    game.play().Hide();
    game.menu().Show();
    stepSeconds(game, 0.5);
    EXPECT_EQ(musicNow().clip, menuClip) << "back at the menu, its own track again";
}

TEST(MusicTrack, AStoredMutedSwitchKeepsTheTrackSilent) {
    FlowGame game;
    // Stored before the start, so the game comes up with the music already switched off.
    game.settings().setInt("MusicKey", 2);
    game.start();
    stepSeconds(game, 0.5);
    const Music menu = musicNow();
    EXPECT_TRUE(menu.playing) << "a muted channel plays on silently";
    EXPECT_TRUE(menu.muted);

    // Resuming does two things: it unmutes the channel and stores 1 in place of the 2.
    game::foundation::SoundManager::Instance()->ResumeMusic();
    EXPECT_FALSE(musicNow().muted);
    EXPECT_EQ(game.settings().getInt("MusicKey", 0), 1);
}

}  // namespace
