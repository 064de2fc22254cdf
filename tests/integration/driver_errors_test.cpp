// The driver's run-time errors against the real game: each names its script line, stops the run
// with status 2, and never passes silently.
#include <gtest/gtest.h>

#include "integration/play_session.h"

using play_test::DataFolder;
using play_test::PlaySession;

namespace {

struct FailingScript {
    const char* name;
    const char* script;
    const char* expected;  // part of the error line
};

class DriverErrors : public ::testing::TestWithParam<FailingScript> {};

// Compares only a part of the error text, so a row can pin the whole message or just the line
// number.
TEST_P(DriverErrors, NameTheLineAndExitWithTwo) {
    DataFolder data;
    PlaySession game(data.path());
    EXPECT_EQ(game.run(GetParam().script), 2);
    EXPECT_NE(game.errors().find(GetParam().expected), std::string::npos) << game.errors();
}

INSTANTIATE_TEST_SUITE_P(
    Game, DriverErrors,
    ::testing::Values(
        FailingScript{"PathMatchesNothing", "frames 1\ntap MainUI/noSuchButton\n",
                      "script line 2: tap MainUI/noSuchButton: nothing matches"},
        FailingScript{"IndexPastTheMatches", "tap MainUI/playBtn[5]\n", "script line 1"},
        FailingScript{"HiddenPanelIsNotThere",
                      "\n# the level select is hidden at the start\ntap LevelUI/startButton[0]\n",
                      "script line 3"},
        FailingScript{"NotAWidget", "tap GameCtrl\n", "is not a widget"},
        FailingScript{"StateNeverComes", "until-state ResultUI 30\n",
                      "script line 1: until-state ResultUI 30"},
        FailingScript{"TextNowhere", "tap-text \"No such text\"\n", "script line 1"},
        FailingScript{"UnknownCommand", "frames 2\njump MainUI\n", "script line 2"},
        FailingScript{"ScreenshotIntoNowhere", "screenshot /nonexistent-folder/x.png\n", "script line 1"}),
    [](const auto& test) { return std::string(test.param.name); });

TEST(DriverRun, StopsAtTheFailingLine) {
    DataFolder data;
    PlaySession game(data.path());
    // The counter is read first because only the difference matters, whatever frame the session
    // starts on.
    const long before = game.now()["frame"];
    EXPECT_EQ(game.run("frames 5\ntap Nowhere\nframes 100\n"), 2);
    EXPECT_EQ(game.now()["frame"].get<long>() - before, 5) << "nothing after the failing line ran";
}

}  // namespace
