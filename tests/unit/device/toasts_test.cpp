/*
 * Checks how long a toast stays up, what replaces it and what it survives. Time passes only
 * through engine steps of 1/30 s, so durations turn into exact frame counts. The tests look at a
 * toast in two ways: by asking the service for its current text, and through the texts in the
 * scripted driver's snapshot.
 */
#include "engine/device/toasts.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/driver/scripted_driver.h"
#include "engine/ui/canvas_registry.h"

namespace {

using engine::device::Toasts;

struct ToastRun {
    engine::core::Engine engine;
    // Taken from the engine declared above; swapping the two members would use the engine before
    // it is built.
    Toasts& toasts = engine.service<Toasts>();

    ToastRun() {
        engine.service<engine::ui::CanvasRegistry>().setScreenSize({750, 1334});
        engine.step();
    }
    void frames(int count) {
        for (int i = 0; i < count; ++i) engine.step();
    }
    // The texts the scripted driver reports.
    std::vector<std::string> reportedTexts() {
        // Called between counted frames, so taking a snapshot must not advance the engine, or the
        // counts in the tests would no longer hold.
        engine::driver::ScriptedDriver driver(engine, {});
        const nlohmann::json snapshot = driver.snapshot();
        std::vector<std::string> out;
        for (const auto& t : snapshot["texts"]) out.push_back(t["text"].get<std::string>());
        return out;
    }
};

TEST(Toasts, ATextShowsForItsTimeAndIsReportedWhileItShows) {
    ToastRun run;
    EXPECT_TRUE(run.reportedTexts().empty());
    run.toasts.show("gift code used", 1.0);
    EXPECT_EQ(run.toasts.showing(), "gift code used");
    EXPECT_EQ(run.reportedTexts(), std::vector<std::string>{"gift code used"});
    // One second is 30 frames of 1/30 s: still up after 29, gone after the 30th.
    run.frames(29);
    EXPECT_EQ(run.toasts.showing(), "gift code used");
    run.frames(1);
    EXPECT_EQ(run.toasts.showing(), "");
    EXPECT_TRUE(run.reportedTexts().empty());
}

TEST(Toasts, ANewToastTakesThePlaceOfTheOneShowingWithItsOwnTime) {
    ToastRun run;
    run.toasts.show("first", 1.0);
    run.frames(20);
    run.toasts.show("second", 1.0);
    EXPECT_EQ(run.reportedTexts(), std::vector<std::string>{"second"});
    // Now 40 frames have passed since the first toast, beyond its 30, but only 20 since the
    // second.
    run.frames(20);
    EXPECT_EQ(run.toasts.showing(), "second") << "the first one's time does not cut the second short";
    run.frames(10);
    EXPECT_EQ(run.toasts.showing(), "");
    run.toasts.show("third", 1.0);
    EXPECT_EQ(run.toasts.showing(), "third") << "shown again after hiding";
}

TEST(Toasts, APausedGameDoesNotHoldAToastUp) {
    ToastRun run;
    // With game time stopped, the toast can only end if it counts unscaled time; 0.5 s is 15
    // frames.
    run.engine.clock().setTimeScale(0);
    run.toasts.show("paused", 0.5);
    run.frames(15);
    EXPECT_EQ(run.toasts.showing(), "");
}

TEST(Toasts, TheToastOutlivesSceneLoads) {
    ToastRun run;
    run.engine.registerScene("Next", [](engine::core::Scene&) { return true; });
    run.toasts.show("kept", 2.0);
    ASSERT_TRUE(run.engine.loadScene("Next"));
    // Two frames are about 0.07 s of the toast's 2 s, so if it were missing now, the scene load
    // would be the cause and not its time running out.
    run.frames(2);
    EXPECT_EQ(run.reportedTexts(), std::vector<std::string>{"kept"});
}

}  // namespace
