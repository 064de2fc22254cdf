/*
 * Checks which output an audio system ends up with, what it logs about it, and that two systems do
 * not share sound.
 */
#include "engine/audio/audio_system.h"

#include <gtest/gtest.h>

#include "engine/log/log.h"
#include "unit/audio/tone_clip.h"

namespace {

using audio_test::kFrameStep;
using audio_test::makeTone;
using engine::audio::AudioSettings;
using engine::audio::AudioSystem;
using engine::audio::OutputMode;

TEST(AudioSystemOutput, AMissingDeviceLeavesTheGameSilentWithOneLine) {
    engine::log::Capture log;
    AudioSystem system(AudioSettings{.mode = OutputMode::Device, .deviceName = "no such output device"});
    // A device opens apart from the caller, so the mode and the log are settled only after this
    // wait.
    system.awaitOutput();
    EXPECT_EQ(system.output().mode, OutputMode::Silent);
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(log.texts()[0],
              "audio: no sound output (no device named 'no such output device'); the game goes on silently");

    // The game goes on: channels take clips and keep time, and nothing else is logged.
    auto& channel = system.createChannel();
    channel.setClip(makeTone(0.5));
    channel.setVolume(0.5f);
    channel.play();
    // At 1/30 s a frame, 0.5 s is fifteen frames: still playing after fourteen, ended by the next.
    for (int i = 0; i < 14; ++i) system.advance(kFrameStep);
    EXPECT_TRUE(channel.isPlaying());
    system.advance(kFrameStep);
    EXPECT_FALSE(channel.isPlaying());
    EXPECT_EQ(log.lines().size(), 1u);
}

TEST(AudioSystemOutput, SilentAndRenderedOutputsOpenWithoutALine) {
    for (OutputMode mode : {OutputMode::Silent, OutputMode::Rendered}) {
        engine::log::Capture log;
        AudioSystem system(AudioSettings{.mode = mode});
        EXPECT_EQ(system.output().mode, mode);
        EXPECT_TRUE(log.lines().empty());
    }
}

TEST(AudioSystemOutput, SystemsSideBySideMixOnlyTheirOwnChannels) {
    AudioSystem quiet(AudioSettings{.mode = OutputMode::Rendered});
    AudioSystem loud(AudioSettings{.mode = OutputMode::Rendered});
    float quietPeak = 0.0f;
    quiet.setMixListener([&](std::span<const float> frames) {
        for (float v : frames) quietPeak = std::max(quietPeak, std::abs(v));
    });
    auto& channel = loud.createChannel();
    // The quiet system gets a channel without a clip, so it has something to mix but no sound of
    // its own.
    quiet.createChannel();
    channel.setClip(makeTone(1.0));
    channel.play();
    for (int i = 0; i < 3; ++i) {
        // The loud system goes first, so its tone is already sounding when the quiet one mixes.
        loud.advance(kFrameStep);
        quiet.advance(kFrameStep);
    }
    EXPECT_EQ(quietPeak, 0.0f);
}

}  // namespace
