/*
 * Steps audio channels through fixed frames of 1/30 s and checks when they play, pause and stop. A
 * channel comes from an AudioSystem, is given a clip, is started with play() and moves on as the
 * system is advanced, so every expected time is a whole number of frames. Its end shows on the
 * first frame at or after clip length divided by pitch. The state tests run with silent and with
 * rendered output and expect the same counts from both. The rest cover end times, value ranges and
 * lifetime.
 */
#include "engine/audio/audio_channel.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <utility>

#include "engine/audio/audio_system.h"
#include "engine/core/ref.h"
#include "unit/audio/tone_clip.h"

namespace {

using audio_test::kFrameStep;
using audio_test::makeTone;
using engine::audio::AudioChannel;
using engine::audio::AudioSettings;
using engine::audio::AudioSystem;
using engine::audio::OutputMode;

// Channel state follows the frame clock the same way whether or not anything is mixed.
class AudioChannelState : public testing::TestWithParam<OutputMode> {
protected:
    AudioChannelState() : system_(AudioSettings{.mode = GetParam()}), channel_(system_.createChannel()) {}

    // Frames stepped until the channel stops playing; the limit guards against a channel that never stops.
    int framesUntilStopped(int limit = 1000) {
        // The state is read before each step, so a channel that is already stopped gives 0.
        // Reaching the limit returns a number that no test expects.
        for (int frames = 0; frames < limit; ++frames) {
            if (!channel_.isPlaying()) return frames;
            system_.advance(kFrameStep);
        }
        return limit;
    }
    void step(int frames) {
        for (int i = 0; i < frames; ++i) system_.advance(kFrameStep);
    }

    // Must stay above channel_. Members are initialised in the order they are declared, and
    // channel_ refers to a channel that this system creates and owns.
    AudioSystem system_;
    AudioChannel& channel_;
};

TEST_P(AudioChannelState, PlayAndStop) {
    EXPECT_FALSE(channel_.isPlaying());
    channel_.setClip(makeTone(1.0));
    EXPECT_FALSE(channel_.isPlaying());
    channel_.play();
    EXPECT_TRUE(channel_.isPlaying());
    step(3);
    EXPECT_TRUE(channel_.isPlaying());
    channel_.stop();
    EXPECT_FALSE(channel_.isPlaying());
    // Stopping is not pausing: no place is kept for a later resume.
    EXPECT_FALSE(channel_.isPaused());
}

TEST_P(AudioChannelState, NothingPlaysWithoutASound) {
    channel_.play();
    EXPECT_FALSE(channel_.isPlaying());
    channel_.setClip(engine::audio::AudioClip::fromPcm("empty", {48000, 1, {}}));
    // Looping is switched on as the harder case, since passes of zero length could repeat without
    // any time going by.
    channel_.setLoop(true);
    channel_.play();
    EXPECT_FALSE(channel_.isPlaying());
}

TEST_P(AudioChannelState, ANonLoopingClipEndsOnTheFrameClock) {
    // Started in frame k, a 0.5 s clip still plays in frame k+14 (0.467 s later) and has ended in
    // frame k+15, which starts exactly 0.5 s later.
    channel_.setClip(makeTone(0.5));
    // Moves the clock off zero before the start, so the end has to be counted from play() and not
    // from the creation of the system.
    step(7);
    channel_.play();
    step(14);
    EXPECT_TRUE(channel_.isPlaying());
    step(1);
    EXPECT_FALSE(channel_.isPlaying());
}

TEST_P(AudioChannelState, ALoopingClipGoesOnUntilTheLoopIsTurnedOff) {
    channel_.setClip(makeTone(0.5));
    channel_.setLoop(true);
    channel_.play();
    step(100);  // 3.33 s: six passes and a third of the seventh
    EXPECT_TRUE(channel_.isPlaying());
    // In frames: 100 is six passes of 15 plus 10, which leaves 5 of the current pass.
    channel_.setLoop(false);
    // The current pass ends 0.167 s later (5 frames), not at once and not from the start again.
    EXPECT_EQ(framesUntilStopped(), 5);
}

TEST_P(AudioChannelState, PauseHoldsThePlaceAndResumeCarriesOn) {
    channel_.setClip(makeTone(0.5));
    channel_.play();
    step(5);
    channel_.pause();
    EXPECT_FALSE(channel_.isPlaying());
    EXPECT_TRUE(channel_.isPaused());
    step(100);
    EXPECT_TRUE(channel_.isPaused());
    channel_.resume();
    EXPECT_TRUE(channel_.isPlaying());
    // The clip lasts 15 frames and 5 were played before the pause. The 100 paused frames count for
    // nothing, so 10 remain.
    EXPECT_EQ(framesUntilStopped(), 10);
}

TEST_P(AudioChannelState, PauseAndResumeOnlyActWhereTheyMeanSomething) {
    channel_.setClip(makeTone(0.5));
    // Nothing has been started yet, so there is no place to hold, and the resume that follows must
    // not act as a play.
    channel_.pause();
    EXPECT_FALSE(channel_.isPaused());
    channel_.resume();
    EXPECT_FALSE(channel_.isPlaying());
    channel_.play();
    channel_.resume();  // already playing: the place is kept
    step(5);
    channel_.pause();
    // Pauses do not stack: one resume undoes both. The 5 frames played so far leave 10.
    channel_.pause();
    channel_.resume();
    EXPECT_EQ(framesUntilStopped(), 10);
}

// Three starting points are covered: playing, ended and paused. Each play() gives the full 15
// frames again, whatever was left before.
TEST_P(AudioChannelState, PlayStartsOverFromAnyState) {
    channel_.setClip(makeTone(0.5));
    channel_.play();
    step(10);
    channel_.play();
    EXPECT_EQ(framesUntilStopped(), 15);
    channel_.play();
    step(10);
    channel_.pause();
    channel_.play();
    // Starting over also clears the paused state, otherwise the channel would report both at once.
    EXPECT_FALSE(channel_.isPaused());
    EXPECT_EQ(framesUntilStopped(), 15);
}

TEST_P(AudioChannelState, ANewClipStopsTheChannel) {
    channel_.setClip(makeTone(0.5));
    channel_.play();
    step(2);
    channel_.setClip(makeTone(0.2));
    EXPECT_FALSE(channel_.isPlaying());
    channel_.play();
    // The new clip's 0.2 s are 6 frames. Nothing of the old clip's position or length carries
    // over.
    EXPECT_EQ(framesUntilStopped(), 6);
    // A null clip is accepted and takes the sound away, after which play() has no effect.
    channel_.setClip(nullptr);
    channel_.play();
    EXPECT_FALSE(channel_.isPlaying());
}

TEST_P(AudioChannelState, PitchChangedMidwayChangesTheTimeLeft) {
    channel_.setClip(makeTone(1.0));
    channel_.play();
    step(15);  // half the clip at pitch 1
    channel_.setPitch(2.0f);
    // The other half at double speed takes 0.25 s.
    EXPECT_EQ(framesUntilStopped(), 8);
}

TEST_P(AudioChannelState, AMutedChannelPlaysOnInSilence) {
    channel_.setClip(makeTone(0.5));
    channel_.setMuted(true);
    channel_.play();
    EXPECT_TRUE(channel_.isPlaying());
    // Muting affects what is heard, not the clock: the clip takes its usual 15 frames, and the
    // mute outlasts it.
    EXPECT_EQ(framesUntilStopped(), 15);
    EXPECT_TRUE(channel_.muted());
}

TEST_P(AudioChannelState, ChannelsKeepTheirOwnTime) {
    // Creating a second channel must leave references to the first one valid, as channel_ is used
    // again below. Indexes count up from 0 in order of creation, and an index past the last gives
    // null.
    AudioChannel& other = system_.createChannel();
    EXPECT_EQ(channel_.index(), 0);
    EXPECT_EQ(other.index(), 1);
    EXPECT_EQ(system_.channel(1), &other);
    EXPECT_EQ(system_.channel(2), nullptr);
    channel_.setClip(makeTone(0.5));
    other.setClip(makeTone(0.2));
    channel_.play();
    step(3);
    other.play();
    step(6);
    EXPECT_TRUE(channel_.isPlaying());
    EXPECT_FALSE(other.isPlaying());
    // The first channel has played 3 + 6 = 9 of its 15 frames, so 6 are left. The other began 3
    // frames later and used up its 6 in the same span.
    EXPECT_EQ(framesUntilStopped(), 6);
}

INSTANTIATE_TEST_SUITE_P(Outputs, AudioChannelState,
                         testing::Values(OutputMode::Silent, OutputMode::Rendered), [](const auto& tp) {
                             return tp.param == OutputMode::Silent ? "Silent" : "Rendered";
                         });

// The expected count is length / pitch x 30, rounded up: 0.5 s at pitch 2 is 7.5 frames, so 8.
struct EndCase {
    const char* name;
    double seconds;
    int sampleRate;
    float pitch;
    int framesPlaying;  // frames after which isPlaying first reads false
};

class AudioChannelEnd : public testing::TestWithParam<EndCase> {};

TEST_P(AudioChannelEnd, PitchScalesTheTimeToTheEnd) {
    const EndCase& c = GetParam();
    AudioSystem system(AudioSettings{.mode = OutputMode::Silent});
    AudioChannel& channel = system.createChannel();
    // Set before the clip on purpose: giving a channel a clip must not put its pitch back to 1.
    channel.setPitch(c.pitch);
    channel.setClip(makeTone(c.seconds, c.sampleRate));
    channel.play();
    for (int frame = 0; frame < c.framesPlaying; ++frame) {
        // Checked before every step, so an early end is reported with its frame. The check after
        // the loop catches a late one, and together they pin the exact frame.
        ASSERT_TRUE(channel.isPlaying()) << "stopped early, after " << frame << " frames";
        system.advance(kFrameStep);
    }
    EXPECT_FALSE(channel.isPlaying());
}

// Cases that end exactly on a frame are the sensitive ones. At 8000 Hz a step is 266.67 samples,
// and a small error built up over 15 steps could push the end to a 16th.
INSTANTIATE_TEST_SUITE_P(
    Cases, AudioChannelEnd,
    testing::Values(
        EndCase{"half_second", 0.5, 48000, 1.0f, 15},  // exactly 15 frames of 1/30 s
        EndCase{"at_44100", 0.5, 44100, 1.0f, 15},
        EndCase{"at_8000", 0.5, 8000, 1.0f,
                15},  // 266.67 frames a step do not add up exactly       // the clip's own rate counts
        EndCase{"pitch_2_halves", 0.5, 48000, 2.0f, 8},  // 0.25 s is 7.5 frames
        EndCase{"pitch_half_doubles", 0.5, 48000, 0.5f, 30},
        EndCase{"pitch_0_7", 0.5, 48000, 0.7f, 22},        // 0.714 s is 21.4 frames
        EndCase{"one_frame", kFrameStep, 48000, 1.0f, 1},  // ends exactly on the next frame
        EndCase{"shorter_than_a_frame", 0.01, 48000, 1.0f, 1}),
    [](const auto& tp) { return std::string(tp.param.name); });

TEST(AudioChannelSettings, VolumeAndPitchStayInRange) {
    AudioSystem system(AudioSettings{.mode = OutputMode::Silent});
    AudioChannel& channel = system.createChannel();
    EXPECT_EQ(channel.volume(), 1.0f);
    EXPECT_EQ(channel.pitch(), 1.0f);
    // NaN compares false with everything, so simple limit checks would let it through. It has a
    // result of its own: silence for volume, normal speed for pitch.
    const std::pair<float, float> volumes[] = {{0.25f, 0.25f}, {-1.0f, 0.0f}, {3.0f, 1.0f}, {NAN, 0.0f}};
    for (auto [given, kept] : volumes) {
        channel.setVolume(given);
        EXPECT_EQ(channel.volume(), kept) << given;
    }
    // A pitch of 0 is raised to the minimum. Time to the end is length divided by pitch, so a
    // channel at 0 would never finish.
    const std::pair<float, float> pitches[] = {
        {0.7f, 0.7f}, {0.0f, AudioChannel::kMinPitch}, {100.0f, AudioChannel::kMaxPitch}, {NAN, 1.0f}};
    for (auto [given, kept] : pitches) {
        channel.setPitch(given);
        EXPECT_EQ(channel.pitch(), kept) << given;
    }
}

TEST(AudioChannelLife, ARefGoesNullWithItsSystem) {
    // The ref and the clip are declared outside the inner block so that they outlive the system
    // and can be examined once it is gone.
    engine::core::Ref<AudioChannel> ref;
    std::shared_ptr<const engine::audio::AudioClip> clip = makeTone(0.5);
    {
        AudioSystem system(AudioSettings{.mode = OutputMode::Rendered});
        ref = &system.createChannel();
        ref->setClip(clip);
        // The channel is still playing when its system is destroyed, so the release of the clip
        // does not depend on a stop() first.
        ref->play();
        EXPECT_TRUE(ref);
    }
    EXPECT_FALSE(ref);
    EXPECT_EQ(clip.use_count(), 1);  // the channel let go of its clip
}

}  // namespace
