// The program on a machine without a display: a window run ends at once with a clear message, a
// headless scripted run does not need one.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "integration/game_process.h"

namespace {

using fault_test::EnvChanges;
using fault_test::runGame;
using fault_test::ScratchFolder;

constexpr const char* kNoDisplayMessage =
    "ravogame: no display to open a window on; run with --headless to play without one";

// No X server and no Wayland compositor to talk to, whatever the test itself runs under.
EnvChanges withoutDisplay(std::optional<std::string> videoDriver) {
    // The driver is passed on as it comes, so a case can name one or, with nullopt, leave the
    // choice to SDL.
    return {{"DISPLAY", std::nullopt}, {"WAYLAND_DISPLAY", std::nullopt}, {"SDL_VIDEODRIVER", videoDriver}};
}

struct NoDisplayCase {
    const char* name;
    std::optional<std::string> videoDriver;
};

// GoogleTest finds this by its name and argument types and prints the case's name instead of the
// raw bytes of the struct.
void PrintTo(const NoDisplayCase& c, std::ostream* os) {
    *os << c.name;
}

class FaultDisplayWithout : public testing::TestWithParam<NoDisplayCase> {};

TEST_P(FaultDisplayWithout, AWindowRunEndsAtOnceWithTheClearMessage) {
    ScratchFolder folder("display");
    // The frame limit gives a run that does open a window an end of its own; the exit code below
    // then tells the two outcomes apart.
    const auto run = runGame({"--data-dir", (folder.path() / "data").string(), "--quit-after-frames", "30"},
                             folder.path(), withoutDisplay(GetParam().videoDriver));
    ASSERT_FALSE(run.timedOut);
    // An assertion rather than an expectation, because the next line dereferences the optional.
    ASSERT_TRUE(run.exitCode) << testing::PrintToString(run);
    EXPECT_EQ(*run.exitCode, 1) << testing::PrintToString(run);
    // Exactly one matching line: a missing message and a repeated one both fail.
    EXPECT_EQ(fault_test::linesWith(run.err, kNoDisplayMessage).size(), 1u) << run.err;
}

// With the empty prefix the test names start directly with the suite's name, and the generator
// below adds the case's name at the end.
INSTANTIATE_TEST_SUITE_P(, FaultDisplayWithout,
                         testing::Values(NoDisplayCase{"X11Driver", "x11"},
                                         NoDisplayCase{"WaylandDriver", "wayland"},
                                         NoDisplayCase{"DriverOfSdlsChoice", std::nullopt}),
                         [](const testing::TestParamInfo<NoDisplayCase>& c) {
                             return std::string(c.param.name);
                         });

// Each until-state precedes a tap on the panel it waits for, because a tap on a panel that is
// still hidden is a script error and would end the run with a nonzero status.
TEST(FaultDisplay, HeadlessScriptedPlayNeedsNoDisplay) {
    ScratchFolder folder("display");
    const std::string script = fault_test::writeFile(folder.path() / "play.txt",
                                                     "until-state MainUI 30\n"
                                                     "tap MainUI/playBtn\n"
                                                     "until-state LevelUI 30\n"
                                                     "tap LevelUI/startButton[0]\n"
                                                     "until-state PlayUI 30\n"
                                                     "tap LevelClickOnTheButton/button\n"
                                                     "screenshot shot.png\n"
                                                     "report\n");
    // Asks for the x11 driver while DISPLAY is withheld, so a headless run that still tried to
    // open an X window would have nothing to connect to. The relative names report.json and
    // shot.png end up in the scratch folder, where the checks below look for them.
    const auto run = runGame({"--headless", "--script", script, "--report", "report.json", "--data-dir",
                              (folder.path() / "data").string()},
                             folder.path(), withoutDisplay("x11"));
    ASSERT_TRUE(run.exitCode) << testing::PrintToString(run);
    ASSERT_EQ(*run.exitCode, 0) << testing::PrintToString(run);
    const auto report = nlohmann::json::parse(fault_test::readFile(folder.path() / "report.json"));
    // One entry for the script's single report command; asserted first because report[0] is read
    // next.
    ASSERT_EQ(report.size(), 1u);
    EXPECT_EQ(report[0]["gameState"], "PlayUI");
    // The single tap on the level's button scores one point, which shows that input reached the
    // game and not merely that the panel opened.
    EXPECT_EQ(report[0]["score"], 1);
    // The size is only a lower bound that rules out an empty or stub file; the picture's content
    // is not compared.
    EXPECT_GT(std::filesystem::file_size(folder.path() / "shot.png"), 1000u)
        << "the offscreen frame was drawn";
}

}  // namespace
