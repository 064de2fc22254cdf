/*
 * Plays the logo clip through VideoPlayback and checks each picture against a second, independent
 * decode of the same clip. startLogo gives each test a fresh playback, while referenceFrames
 * decodes the clip once and shares the result between tests. Time moves only through advance,
 * mostly in steps of one frame, so the expected frame numbers can be worked out exactly. takeFrame
 * reports a change once and then stays quiet, so the tests call it on purpose to clear that state
 * before the part they measure. The end listener tests count notices as well as checking their
 * kind.
 */
#include "engine/video/video_playback.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/log/log.h"
#include "unit/video/logo_clip.h"

namespace {

using engine::video::FrameStep;
using engine::video::PlaybackEnd;
using engine::video::RgbaImage;
using engine::video::ScaleMode;
using engine::video::VideoPlayback;

constexpr double kStep = 1.0 / 30;

// Every frame of the clip, decoded straight from the clip, to compare playback against.
const std::vector<RgbaImage>& referenceFrames() {
    // Built on first use and kept for the whole run, since decoding 60 pictures for each test
    // would be wasted work.
    static const std::vector<RgbaImage> frames = [] {
        std::vector<RgbaImage> all;
        auto clip = video_test::openLogoClip();
        // A clip that fails to open leaves the list empty, which is why tests assert a size of 60
        // before they index into it.
        while (clip && clip->decodeNextFrame() != FrameStep::EndOfStream)
            clip->copyPicture(all.emplace_back());
        return all;
    }();
    return frames;
}

// Returns null when the clip cannot be opened; each test asserts on that before touching the
// playback.
std::unique_ptr<VideoPlayback> startLogo() {
    auto clip = video_test::openLogoClip();
    if (!clip) return nullptr;
    return std::make_unique<VideoPlayback>(std::move(clip));
}

TEST(VideoPlayback, ShowsTheFirstFrameBeforeAnyTimePasses) {
    auto playback = startLogo();
    ASSERT_NE(playback, nullptr);
    ASSERT_EQ(referenceFrames().size(), 60u);
    EXPECT_EQ(playback->frameIndex(), 0);
    EXPECT_FALSE(playback->finished());
    const auto update = playback->takeFrame();
    EXPECT_TRUE(update.changed);
    EXPECT_EQ(update.image->pixels, referenceFrames()[0].pixels);
    EXPECT_FALSE(playback->takeFrame().changed) << "nothing new until time passes";
}

TEST(VideoPlayback, FrameStepsShowEveryFrameInOrder) {
    auto playback = startLogo();
    ASSERT_NE(playback, nullptr);
    const auto& reference = referenceFrames();
    ASSERT_EQ(reference.size(), 60u);
    // Uses up the change report for frame 0, so the count of unchanged frames starts with frame 1.
    playback->takeFrame();
    int unchanged = 0;
    for (std::size_t frame = 1; frame < 60; ++frame) {
        playback->advance(kStep);
        ASSERT_EQ(playback->frameIndex(), static_cast<int>(frame));
        const auto update = playback->takeFrame();
        ASSERT_EQ(update.image->pixels, reference[frame].pixels) << "frame " << frame;
        // Checked in one direction only: a different picture must be reported, but a repeated one
        // may be reported either way.
        if (update.image->pixels != reference[frame - 1].pixels) {
            EXPECT_TRUE(update.changed) << "a new picture must be uploaded, frame " << frame;
        }
        if (!update.changed) ++unchanged;
    }
    // The logo holds still for its last half second: those frames repeat and need no upload.
    EXPECT_GE(unchanged, 10);
    EXPECT_FALSE(playback->finished());
    EXPECT_NEAR(playback->position(), 59 * kStep, 1e-9);
}

TEST(VideoPlayback, ShortStepsWaitForTheNextFrameAndLongOnesSkipAhead) {
    auto playback = startLogo();
    ASSERT_NE(playback, nullptr);
    const auto& reference = referenceFrames();
    ASSERT_EQ(reference.size(), 60u);
    playback->takeFrame();

    // Two half steps add up to exactly one frame time, so the first must leave frame 0 on show and
    // the second must bring frame 1.
    playback->advance(kStep / 2);
    EXPECT_EQ(playback->frameIndex(), 0);
    EXPECT_FALSE(playback->takeFrame().changed);
    playback->advance(kStep / 2);
    EXPECT_EQ(playback->frameIndex(), 1);
    EXPECT_TRUE(playback->takeFrame().changed);

    // A long frame (a hitch in a window) jumps straight to the frame due, decoded correctly.
    playback->advance(0.5);
    // The clock stands at 1/30 + 0.5 = 0.5333 s, and 0.5333 * 30 = 16.
    EXPECT_EQ(playback->frameIndex(), 16);
    const auto update = playback->takeFrame();
    EXPECT_TRUE(update.changed);
    EXPECT_EQ(update.image->pixels, reference[16].pixels);

    // No time, or time running backwards, changes nothing.
    playback->advance(0);
    playback->advance(-1);
    EXPECT_EQ(playback->frameIndex(), 16);
    EXPECT_FALSE(playback->takeFrame().changed);
}

TEST(VideoPlayback, EndNoticeFiresOnceWhenTheDurationHasPassed) {
    auto playback = startLogo();
    ASSERT_NE(playback, nullptr);
    std::vector<PlaybackEnd> ends;
    std::vector<int> endSteps;
    // Declared outside the loop because the listener captures it by reference to record the step
    // that ended playback.
    int step = 0;
    playback->setEndListener([&](PlaybackEnd how) {
        ends.push_back(how);
        endSteps.push_back(step);
    });
    // Runs 30 steps beyond the clip's two seconds, so that a repeated notice would show up in the
    // count.
    for (step = 1; step <= 90; ++step) playback->advance(kStep);

    ASSERT_EQ(ends.size(), 1u);
    EXPECT_EQ(ends[0], PlaybackEnd::ReachedEnd);
    // 60 frames of 1/30 s: the last is on show for the 60th frame of the run, the end comes with the 61st.
    EXPECT_EQ(endSteps[0], 60);
    EXPECT_TRUE(playback->finished());
    EXPECT_FALSE(playback->cancelled());
    EXPECT_EQ(playback->frameIndex(), 59);
    EXPECT_FALSE(playback->cancel()) << "already over";
    EXPECT_EQ(ends.size(), 1u);
}

TEST(VideoPlayback, AJumpPastTheEndEndsAtOnce) {
    auto playback = startLogo();
    ASSERT_NE(playback, nullptr);
    int ends = 0;
    playback->setEndListener([&](PlaybackEnd) { ++ends; });
    playback->advance(10);
    // A further step after the end must not send the notice again.
    playback->advance(kStep);
    EXPECT_EQ(ends, 1);
    EXPECT_TRUE(playback->finished());
}

TEST(VideoPlayback, CancelOnlyWhenAllowedAndThenNoMoreFrames) {
    auto playback = startLogo();
    ASSERT_NE(playback, nullptr);
    std::vector<PlaybackEnd> ends;
    playback->setEndListener([&](PlaybackEnd how) { ends.push_back(how); });
    for (int i = 0; i < 10; ++i) playback->advance(kStep);

    EXPECT_FALSE(playback->cancellable());
    EXPECT_FALSE(playback->cancel());
    EXPECT_FALSE(playback->finished());
    EXPECT_TRUE(ends.empty());

    playback->setCancellable(true);
    playback->takeFrame();
    EXPECT_TRUE(playback->cancel());
    ASSERT_EQ(ends.size(), 1u);
    EXPECT_EQ(ends[0], PlaybackEnd::Cancelled);
    EXPECT_TRUE(playback->finished());
    EXPECT_TRUE(playback->cancelled());

    // Copies the pixels, so the later comparison still holds if the playback writes to its own
    // image.
    const auto lastShown = playback->takeFrame().image->pixels;
    // Three seconds, more than the rest of the clip, so a playback that ignored the cancel would
    // move on and reach the end.
    for (int i = 0; i < 90; ++i) playback->advance(kStep);
    EXPECT_EQ(playback->frameIndex(), 10);
    const auto update = playback->takeFrame();
    EXPECT_FALSE(update.changed);
    EXPECT_EQ(update.image->pixels, lastShown);
    EXPECT_FALSE(playback->cancel());
    EXPECT_EQ(ends.size(), 1u) << "reaching the end after a cancel sends no second notice";
}

TEST(VideoPlayback, EndListenerMayDestroyThePlayback) {
    for (const bool byCancel : {false, true}) {
        auto playback = startLogo();
        ASSERT_NE(playback, nullptr);
        int ends = 0;
        // The playback is destroyed while its own advance or cancel is still running, so neither
        // may touch its members after sending the notice. The count goes up first, and nothing
        // captured is used after the reset.
        playback->setEndListener([&](PlaybackEnd) {
            ++ends;
            playback.reset();  // a scene switch from inside the notice
        });
        // Needed for the cancel pass; in the other pass the loop stops once the listener has
        // emptied the pointer.
        playback->setCancellable(true);
        if (byCancel) {
            playback->cancel();
        } else {
            while (playback) playback->advance(kStep);
        }
        EXPECT_EQ(ends, 1);
        EXPECT_EQ(playback, nullptr);
    }
}

TEST(VideoPlayback, LayoutUsesTheChosenScaling) {
    auto playback = startLogo();
    ASSERT_NE(playback, nullptr);
    const auto filled = playback->layout({1920, 1080});
    EXPECT_EQ(filled.destination, (engine::video::PixelRect{0, 0, 1920, 1080}));
    // Filling 16:9 from a 750 x 750 picture keeps the full width and 750 * 9 / 16 = 421.9, so 422
    // rows, cut evenly: (750 - 422) / 2 = 164 from the top.
    EXPECT_EQ(filled.source, (engine::video::PixelRect{0, 164, 750, 422}));

    const engine::core::Colour white{1, 1, 1, 1};
    playback->setScaling(ScaleMode::Fit, white);
    const auto fitted = playback->layout({1920, 1080});
    // Fitting limits the square to the height of 1080 and centres it: (1920 - 1080) / 2 = 420 on
    // the left.
    EXPECT_EQ(fitted.destination, (engine::video::PixelRect{420, 0, 1080, 1080}));
    EXPECT_TRUE(fitted.letterboxed);
    EXPECT_EQ(fitted.background, white);
}

}  // namespace
