// The rendered output: OpenAL's loopback device mixing exactly each frame's samples.
#include <gtest/gtest.h>

#include <vector>

#include "engine/audio/audio_system.h"
#include "unit/audio/mix_capture.h"
#include "unit/audio/tone_clip.h"

namespace {

using audio_test::kFrameStep;
using audio_test::makeTone;
using engine::audio::AudioChannel;
using engine::audio::AudioSettings;
using engine::audio::AudioSystem;
using engine::audio::OutputMode;

// A rendered system whose mix of each frame is kept for inspection.
class AudioMix : public testing::Test {
protected:
    AudioMix() : system_(AudioSettings{.mode = OutputMode::Rendered}), channel_(system_.createChannel()) {
        system_.setMixListener(audio_test::keepingIn(mixed_));
    }

    // The largest sample of one frame's mix.
    float peakOfNextFrame() { return audio_test::peakOfNextFrame(system_, mixed_); }

    AudioSystem system_;
    AudioChannel& channel_;
    std::vector<float> mixed_;
};

constexpr float kSilence = 1e-4f;

TEST_F(AudioMix, RunsAsARenderedOutput) {
    EXPECT_EQ(system_.output().mode, OutputMode::Rendered);
    EXPECT_EQ(system_.output().sampleRate, 48000);
}

TEST_F(AudioMix, EachFrameMixesExactlyItsShareOfTheRate) {
    for (int frame = 0; frame < 30; ++frame) {
        mixed_.clear();
        system_.advance(kFrameStep);
        ASSERT_EQ(mixed_.size(), 2u * 1600u) << "frame " << frame;
    }
}

TEST_F(AudioMix, HalfVolumeGivesHalfTheAmplitude) {
    channel_.setClip(makeTone(2.0));
    channel_.play();
    peakOfNextFrame();  // let the voice settle
    const float full = peakOfNextFrame();
    ASSERT_GT(full, 0.2f);
    channel_.setVolume(0.5f);
    peakOfNextFrame();  // OpenAL ramps gain changes over a few samples
    EXPECT_NEAR(peakOfNextFrame() / full, 0.5f, 0.02f);
}

TEST_F(AudioMix, MuteSilencesAPlayingChannel) {
    channel_.setClip(makeTone(2.0));
    channel_.play();
    EXPECT_GT(peakOfNextFrame(), 0.2f);
    channel_.setMuted(true);
    peakOfNextFrame();
    EXPECT_LT(peakOfNextFrame(), kSilence);
    EXPECT_TRUE(channel_.isPlaying());
    channel_.setMuted(false);
    peakOfNextFrame();
    EXPECT_GT(peakOfNextFrame(), 0.2f);
}

TEST_F(AudioMix, AClipPlayedWhileMutedStaysSilent) {
    channel_.setMuted(true);
    channel_.setClip(makeTone(1.0));
    channel_.play();
    EXPECT_LT(peakOfNextFrame(), kSilence);
}

// The mix and the channel's state agree on when a clip ends, at pitch 1 and 2.
TEST_F(AudioMix, SoundEndsInTheFrameThePlayingStateTurnsFalse) {
    for (float pitch : {1.0f, 2.0f}) {
        channel_.setPitch(pitch);
        channel_.setClip(makeTone(0.5));
        channel_.play();
        int audibleFrames = 0;
        while (channel_.isPlaying() && audibleFrames < 100) {
            ASSERT_GT(peakOfNextFrame(), 0.1f) << "pitch " << pitch << ", frame " << audibleFrames;
            ++audibleFrames;
        }
        EXPECT_EQ(audibleFrames, pitch == 1.0f ? 15 : 8);
        EXPECT_LT(peakOfNextFrame(), kSilence) << "pitch " << pitch;
    }
}

TEST_F(AudioMix, PauseSilencesAndResumeBringsTheSoundBack) {
    channel_.setClip(makeTone(1.0));
    channel_.play();
    peakOfNextFrame();
    channel_.pause();
    peakOfNextFrame();
    EXPECT_LT(peakOfNextFrame(), kSilence);
    channel_.resume();
    EXPECT_GT(peakOfNextFrame(), 0.2f);
    channel_.stop();
    peakOfNextFrame();
    EXPECT_LT(peakOfNextFrame(), kSilence);
}

TEST_F(AudioMix, ALoopingClipIsHeardPastItsEnd) {
    channel_.setClip(makeTone(0.1));
    channel_.setLoop(true);
    channel_.play();
    for (int frame = 0; frame < 10; ++frame) EXPECT_GT(peakOfNextFrame(), 0.1f) << "frame " << frame;
}

// A clip made after an earlier one was freed may reuse its memory; the mix must play the new sound.
TEST_F(AudioMix, ANewClipReplacesTheOldSound) {
    channel_.setClip(makeTone(1.0, 48000, 1, 0.5));
    channel_.play();
    peakOfNextFrame();
    const float loud = peakOfNextFrame();
    channel_.setClip(makeTone(1.0, 48000, 1, 0.1));
    channel_.play();
    peakOfNextFrame();
    EXPECT_NEAR(peakOfNextFrame() / loud, 0.2f, 0.02f);
}

TEST_F(AudioMix, TenChannelsAddUp) {
    std::vector<AudioChannel*> channels{&channel_};
    for (int i = 1; i < 10; ++i) channels.push_back(&system_.createChannel());
    const auto tone = makeTone(1.0, 48000, 1, 0.05);
    channels[0]->setClip(tone);
    channels[0]->play();
    peakOfNextFrame();
    const float one = peakOfNextFrame();
    for (AudioChannel* c : channels) {
        c->setClip(tone);
        c->play();  // all start on the same sample, so the ten tones line up
    }
    peakOfNextFrame();
    EXPECT_NEAR(peakOfNextFrame() / one, 10.0f, 0.3f);
}

}  // namespace
