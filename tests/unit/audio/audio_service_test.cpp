/*
 * Checks how the audio service settles on one output and how engine steps move its channels on.
 * Asking for the system without opening anything gives a silent one, while a second open is
 * refused with one error.
 */
#include "engine/audio/audio_service.h"

#include <gtest/gtest.h>

#include "engine/audio/audio_clip.h"
#include "engine/log/log.h"
#include "unit/game/support/game_test_support.h"
#include "unit/game/support/sound_test_support.h"

using engine::audio::AudioService;
using engine::audio::OutputMode;

TEST(AudioService, FixedStepsGetTheSilentOutputWhenNobodyChose) {
    engine::core::Engine engine;
    engine::log::Capture log;
    // Asked before system(), while no output has been opened.
    EXPECT_FALSE(engine.service<AudioService>().isOpen());
    EXPECT_EQ(engine.service<AudioService>().system().output().mode, OutputMode::Silent);
    EXPECT_TRUE(log.lines().empty()) << "a chosen silence is not worth a line";
}

TEST(AudioService, TheOutputIsChosenOnceOnly) {
    engine::core::Engine engine;
    auto& audio = engine.service<AudioService>();
    ASSERT_TRUE(audio.open({.mode = OutputMode::Silent}));
    engine::audio::AudioSystem* first = &audio.system();
    // Serves as a mark: the count of 1 at the end shows the same system survived, not a new one at
    // the same address.
    first->createChannel();
    engine::log::Capture log;
    EXPECT_FALSE(audio.open({.mode = OutputMode::Rendered}));
    EXPECT_EQ(log.errors().size(), 1u);
    EXPECT_EQ(&audio.system(), first);
    EXPECT_EQ(audio.system().channelCount(), 1u);
}

TEST(AudioService, ChannelsKeepTimeOnceAFrame) {
    game_test::TempFolder folder;
    sound_test::writeTone(folder.path() / "tone.wav", 0.1);
    engine::core::Engine engine;
    engine.step();  // past the first frame, which has no length
    auto clip = engine::audio::AudioClip::load(folder.path() / "tone.wav");
    ASSERT_NE(clip, nullptr);
    // Created after the first step, so the three steps below are all the time it sees.
    engine::audio::AudioChannel& channel = engine.service<AudioService>().system().createChannel();
    channel.setClip(clip);
    channel.play();
    // 0.1 s is three frames of 1/30 s: it plays through two and ends in the third.
    engine.step();
    engine.step();
    EXPECT_TRUE(channel.isPlaying());
    engine.step();
    EXPECT_FALSE(channel.isPlaying());
}
