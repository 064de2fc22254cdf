// A sound device opens on a worker thread while the game runs on; the system takes it over on a later
// frame, and every channel goes on there from where it had got to. The device here is OpenAL's
// loopback mixer opened by the worker, so what the channels would have been heard playing is measured.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <future>
#include <thread>
#include <vector>

#include "engine/audio/audio_system.h"
#include "engine/audio/openal/openal_output.h"
#include "engine/log/log.h"
#include "unit/audio/mix_capture.h"
#include "unit/audio/tone_clip.h"

namespace {

using audio_test::kFrameStep;
using audio_test::makeTone;
using engine::audio::AudioChannel;
using engine::audio::AudioOutput;
using engine::audio::AudioSettings;
using engine::audio::AudioSystem;
using engine::audio::OpenAlOutput;
using engine::audio::OutputMode;

constexpr float kSilence = 1e-4f;

// A device whose opening the test lets finish when it chooses; its mix of each frame is kept.
class AudioDeviceOpening : public testing::Test {
protected:
    AudioDeviceOpening()
        : system_(AudioSettings{.mode = OutputMode::Device}, [this](std::string& failure) {
              released_.wait();
              auto output = OpenAlOutput::openRendered(AudioSettings{.mode = OutputMode::Rendered}, failure);
              if (output) output->setMixListener(audio_test::keepingIn(mixed_));
              return std::unique_ptr<AudioOutput>(std::move(output));
          }) {}

    ~AudioDeviceOpening() override { openDevice(); }

    void openDevice() {
        if (!opened_) gate_.set_value();
        opened_ = true;
    }

    // Lets the device open and takes it over before the next frame.
    void openAndTakeOver() {
        openDevice();
        system_.awaitOutput();
        ASSERT_FALSE(system_.outputPending());
    }

    float peakOfNextFrame() { return audio_test::peakOfNextFrame(system_, mixed_); }

    std::promise<void> gate_;
    std::shared_future<void> released_ = gate_.get_future().share();
    bool opened_ = false;
    std::vector<float> mixed_;  // frame thread only: the rendered output mixes in advance()
    AudioSystem system_;
};

TEST_F(AudioDeviceOpening, ChannelsKeepTimeSilentlyUntilTheDeviceIsThere) {
    AudioChannel& channel = system_.createChannel();
    channel.setClip(makeTone(0.2));
    channel.play();
    for (int frame = 0; frame < 3; ++frame) system_.advance(kFrameStep);
    EXPECT_TRUE(system_.outputPending());
    EXPECT_EQ(system_.output().mode, OutputMode::Silent);
    EXPECT_TRUE(channel.isPlaying());
    EXPECT_TRUE(mixed_.empty());
}

// A 0.2 s tone started before the device opened has 0.1 s (three frames) left once it opens three
// frames later: that much is heard, not the whole tone again, and then the channel is quiet.
TEST_F(AudioDeviceOpening, AClipStartedBeforeTheDeviceOpenedGoesOnFromWhereItHadGot) {
    AudioChannel& channel = system_.createChannel();
    channel.setClip(makeTone(0.2));
    channel.play();
    for (int frame = 0; frame < 3; ++frame) system_.advance(kFrameStep);
    openDevice();
    system_.awaitOutput();
    EXPECT_EQ(system_.output().mode, OutputMode::Rendered);
    std::vector<float> peaks;
    for (int frame = 0; frame < 5; ++frame) peaks.push_back(peakOfNextFrame());
    EXPECT_GT(peaks[0], 0.2f);
    EXPECT_GT(peaks[1], 0.2f);
    EXPECT_GT(peaks[2], 0.2f);
    EXPECT_LT(peaks[3], kSilence);
    EXPECT_LT(peaks[4], kSilence);
    EXPECT_FALSE(channel.isPlaying());
}

TEST_F(AudioDeviceOpening, LoopsVolumeMuteAndPausesCarryOverToTheDevice) {
    AudioChannel& music = system_.createChannel();
    AudioChannel& muted = system_.createChannel();
    AudioChannel& paused = system_.createChannel();
    AudioChannel& quiet = system_.createChannel();
    music.setClip(makeTone(0.05));
    music.setLoop(true);
    music.setVolume(0.5f);
    music.play();
    muted.setClip(makeTone(2.0));
    muted.setMuted(true);
    muted.play();
    paused.setClip(makeTone(2.0));
    paused.play();
    paused.pause();
    quiet.setClip(makeTone(2.0));
    for (int frame = 0; frame < 4; ++frame) system_.advance(kFrameStep);  // the loop has come round

    openAndTakeOver();
    ASSERT_EQ(system_.output().mode, OutputMode::Rendered);
    peakOfNextFrame();
    // The looping music at half volume is all that is heard, as loud in every frame.
    std::vector<float> musicPeaks;
    for (int frame = 0; frame < 3; ++frame) musicPeaks.push_back(peakOfNextFrame());
    ASSERT_GT(musicPeaks[0], 0.05f);
    EXPECT_NEAR(musicPeaks[1], musicPeaks[0], 0.01f);
    EXPECT_NEAR(musicPeaks[2], musicPeaks[0], 0.01f);
    music.stop();
    peakOfNextFrame();
    EXPECT_LT(peakOfNextFrame(), kSilence);
    // The paused tone held its place and plays at full volume once resumed.
    paused.resume();
    peakOfNextFrame();
    EXPECT_NEAR(musicPeaks[0] / peakOfNextFrame(), 0.5f, 0.03f);
    EXPECT_TRUE(muted.isPlaying());
}

// The frames go on while the device opens; the first frame after it has opened takes it over.
TEST_F(AudioDeviceOpening, AFrameTakesTheDeviceOverAndLaterChannelsPlayOnIt) {
    system_.createChannel();
    openDevice();
    for (int frame = 0; frame < 2500 && system_.outputPending(); ++frame) {
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
        system_.advance(kFrameStep);
    }
    ASSERT_FALSE(system_.outputPending());
    EXPECT_EQ(system_.output().mode, OutputMode::Rendered);
    AudioChannel& later = system_.createChannel();
    EXPECT_EQ(later.index(), 1);
    later.setClip(makeTone(1.0));
    later.play();
    peakOfNextFrame();
    EXPECT_GT(peakOfNextFrame(), 0.2f);
}

TEST(AudioDeviceOpeningFails, TheGameGoesOnSilentlyAfterOneLine) {
    engine::log::Capture log;
    AudioSystem system(AudioSettings{.mode = OutputMode::Device}, [](std::string& failure) {
        failure = "no default device";
        return std::unique_ptr<AudioOutput>();
    });
    AudioChannel& channel = system.createChannel();
    channel.setClip(makeTone(0.1));
    channel.play();
    system.awaitOutput();
    EXPECT_FALSE(system.outputPending());
    EXPECT_EQ(system.output().mode, OutputMode::Silent);
    EXPECT_EQ(log.texts(), std::vector<std::string>{
                               "audio: no sound output (no default device); the game goes on silently"});
    for (int frame = 0; frame < 3; ++frame) system.advance(kFrameStep);
    EXPECT_FALSE(channel.isPlaying());
    EXPECT_EQ(log.texts().size(), 1u);
}

// The program may end before the device has opened: the system waits for it and closes it unused.
TEST(AudioDeviceOpeningFails, ASystemEndedBeforeTheDeviceOpenedWaitsForIt) {
    std::atomic<bool> finished = false;
    {
        AudioSystem system(AudioSettings{.mode = OutputMode::Device}, [&finished](std::string& failure) {
            std::this_thread::sleep_for(std::chrono::milliseconds(30));
            auto output = OpenAlOutput::openRendered(AudioSettings{.mode = OutputMode::Rendered}, failure);
            finished = true;
            return std::unique_ptr<AudioOutput>(std::move(output));
        });
        system.createChannel().setClip(makeTone(0.1));
        for (int frame = 0; frame < 2; ++frame) system.advance(kFrameStep);  // the device starts to open
    }
    EXPECT_TRUE(finished);
}

// Loading the sound libraries waits until the first frame is done; the second frame starts it. A system
// ended before then never opens a device (the destructor waits for one that has started).
TEST(AudioDeviceOpeningWaits, TheDeviceStartsToOpenOnlyOnceTheFirstFrameIsDone) {
    for (int frames = 0; frames < 4; ++frames) {
        SCOPED_TRACE(frames);
        std::atomic<int> asked = 0;
        {
            AudioSystem system(AudioSettings{.mode = OutputMode::Device}, [&asked](std::string& failure) {
                ++asked;
                failure = "no device in this test";
                return std::unique_ptr<AudioOutput>();
            });
            for (int frame = 0; frame < frames; ++frame) system.advance(kFrameStep);
            if (frames < 2) {
                EXPECT_TRUE(system.outputPending());
            }
        }
        EXPECT_EQ(asked, frames < 2 ? 0 : 1);
    }
}

}  // namespace
