// --print-startup ends the run at the first main-menu frame that takes input and keeps when it was.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>

#include "app/game_session.h"
#include "app/startup_measure.h"
#include "engine/log/log.h"
#include "unit/game/support/game_test_support.h"

namespace {

TEST(PrintStartup, StopsAtTheFirstFrameOfAMainMenuThatTakesInput) {
    game_test::TempFolder data;
    app::Options options;
    options.headless = true;
    options.dataDir = data.path().string();
    options.printStartup = true;
    options.quitAfterFrames = 100;  // a bound, should the menu never take input
    app::GameSession session(options);
    std::ostringstream errors;
    ASSERT_TRUE(session.start(errors)) << errors.str();
    const double before = app::secondsSinceBoot();
    EXPECT_EQ(session.run(errors), 0);
    engine::log::setEnabled(true);  // the game switches the log off outside debug runs

    ASSERT_TRUE(session.firstInteractiveMenuFrameAt().has_value());
    EXPECT_GE(*session.firstInteractiveMenuFrameAt(), before);
    EXPECT_EQ(session.engine().clock().frameCount(), 1u) << "the menu takes input from its first frame";
}

TEST(PrintStartup, TheLinesNameTheMeasureAndThePeakMemory) {
    const double now = app::secondsSinceBoot();
    const std::string lines = app::startupLines("first frame", now, now - 0.25);
    EXPECT_NE(lines.find("first frame: "), std::string::npos) << lines;
    EXPECT_NE(lines.find("ms after process start (250.0 ms after main; start known to 1/"), std::string::npos)
        << lines;
    EXPECT_NE(lines.find("peak RSS: "), std::string::npos) << lines;
    EXPECT_GT(app::peakResidentKib(), 0);
    EXPECT_GT(app::processStartSinceBoot(), 0);
    EXPECT_LE(app::processStartSinceBoot(), now);
}

}  // namespace
