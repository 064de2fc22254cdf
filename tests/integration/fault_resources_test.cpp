// The program on a damaged resources folder (a file missing or cut short, no fonts on the system):
// it either plays on without what is broken, naming it once in the log, or it does not start and
// says why in one line. Never a crash, never a hang on the logo. The game's own fonts need nothing
// of the system's: without any, it plays and has nothing to say about fonts.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/render/image.h"
#include "engine/render/picture_file.h"
#include "integration/game_process.h"

namespace {

namespace fs = std::filesystem;
using fault_test::ResourcesCopy;
using fault_test::ScratchFolder;

using Damage = void (*)(const ResourcesCopy&);

struct ResourceFault {
    const char* name;
    Damage damage;
    std::vector<std::string> args;  // besides --headless, --debug, --resources and --data-dir
    std::string script;             // played after the main menu shows; empty: the run must not start
    const char* named;              // what the log line about the damage names
    const char* finalState = "";    // the game's state at the end of the script
    bool withoutFonts = false;
    size_t mentions = 1;  // log lines that name the damage
};

void PrintTo(const ResourceFault& c, std::ostream* os) {
    *os << c.name;
}

// A picture file cut short, as PNG: its header promises more than the file holds.
void writeTruncatedPng(const fs::path& file) {
    engine::render::Image image(64, 64);
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x)
            image.set(x, y,
                      {static_cast<std::uint8_t>(x * 37 + y), static_cast<std::uint8_t>(y * 53), 90, 255});
    ASSERT_TRUE(engine::render::savePng(image, file.string()));
    fs::resize_file(file, fs::file_size(file) / 2);
}

const std::string kTapLevelOne =
    "tap MainUI/playBtn\nuntil-state LevelUI 30\ntap LevelUI/startButton[0]\nuntil-state PlayUI 30\n"
    "tap LevelClickOnTheButton/button\ntap LevelClickOnTheButton/button\ntap LevelClickOnTheButton/button\n";

class FaultResources : public testing::TestWithParam<ResourceFault> {};

TEST_P(FaultResources, GameStartsWithoutTheDamagedPartOrSaysWhyItCannot) {
    const ResourceFault& fault = GetParam();
    ResourcesCopy resources;
    fault.damage(resources);
    ScratchFolder folder("run");

    std::vector<std::string> args{"--headless",  "--debug",
                                  "--resources", resources.root().string(),
                                  "--data-dir",  (folder.path() / "data").string()};
    args.insert(args.end(), fault.args.begin(), fault.args.end());
    const bool plays = !fault.script.empty();
    if (plays) {
        const std::string script = "until-state MainUI 30\nscreenshot menu.png\n" + fault.script +
                                   "frames 5\nscreenshot end.png\nreport\n";
        args.insert(args.end(), {"--script", fault_test::writeFile(folder.path() / "play.txt", script),
                                 "--report", "report.json"});
    } else {
        args.insert(args.end(), {"--quit-after-frames", "300"});
    }
    fault_test::EnvChanges env;
    if (fault.withoutFonts) {
        env["FONTCONFIG_FILE"] = fault_test::writeFile(
            folder.path() / "no-fonts.conf", "<?xml version=\"1.0\"?>\n<fontconfig></fontconfig>\n");
    }

    const auto run = fault_test::runGame(args, folder.path(), env);
    ASSERT_FALSE(run.timedOut) << testing::PrintToString(run);
    ASSERT_TRUE(run.exitCode) << "no crash: " << testing::PrintToString(run);
    const auto aboutDamage = fault_test::linesWith(run.err, fault.named);
    if (!plays) {
        EXPECT_EQ(*run.exitCode, 1) << testing::PrintToString(run);
        std::vector<std::string> why;
        for (const auto& line : fault_test::linesOf(run.err))
            if (line.rfind("ravogame: ", 0) == 0) why.push_back(line);
        EXPECT_EQ(why.size(), 1u) << "one line of the game's own says why: " << run.err;
        EXPECT_FALSE(aboutDamage.empty()) << "the file is named: " << run.err;
        return;
    }
    ASSERT_EQ(*run.exitCode, 0) << testing::PrintToString(run);
    EXPECT_EQ(aboutDamage.size(), fault.mentions) << "named once for the whole run:\n" << run.err;
    const auto report = nlohmann::json::parse(fault_test::readFile(folder.path() / "report.json"));
    EXPECT_EQ(report.back()["gameState"], fault.finalState);
    for (const char* shot : {"menu.png", "end.png"})
        EXPECT_GT(fs::file_size(folder.path() / shot), 1000u) << shot << ": the screen is still drawn";
}

INSTANTIATE_TEST_SUITE_P(
    , FaultResources,
    testing::Values(
        ResourceFault{"MainSceneMissing",
                      [](const ResourcesCopy& r) { r.remove("Scenes/Main.json"); },
                      {},
                      "",
                      "Scenes/Main"},
        ResourceFault{"MainSceneTruncated",
                      [](const ResourcesCopy& r) { r.truncateToHalf("Scenes/Main.json"); },
                      {},
                      "",
                      "Scenes/Main"},
        // The logo plays first and loads the main scene only later: that must not leave the player
        // on the logo for ever.
        ResourceFault{"MainSceneMissingBehindTheLogo",
                      [](const ResourcesCopy& r) { r.remove("Scenes/Main.json"); },
                      {"--intro"},
                      "",
                      "Scenes/Main"},
        ResourceFault{"ApplicationControllerMissing",
                      [](const ResourcesCopy& r) { r.remove("App/Main.json"); },
                      {},
                      "",
                      "App/Main"},
        // Level 1 cannot be played; the rest of the game can.
        ResourceFault{
            "LevelTemplateMissing",
            [](const ResourcesCopy& r) { r.remove("UI/Panel/LevelClickOnTheButton.json"); },
            {"--set", "max_level=1"},
            "tap MainUI/playBtn\nuntil-state LevelUI 30\ntap LevelUI/startButton[0]\nframes 5\n"
            "tap LevelUI/startButton[0]\nframes 5\ntap LevelUI/startButton[1]\nuntil-state PlayUI 30\n",
            "resources: missing 'UI/Panel/LevelClickOnTheButton'",
            "PlayUI"},
        // The menu at the default screen draws the logo from its half scale.
        ResourceFault{"ScaledPictureTruncated",
                      [](const ResourcesCopy& r) { r.truncateToHalf("UI/Art/Logo@0.5x.png"); },
                      {},
                      "tap MainUI/playBtn\nuntil-state LevelUI 30\n",
                      "UI/Art/Logo",
                      "LevelUI"},
        ResourceFault{"PngPictureTruncated",
                      [](const ResourcesCopy& r) {
                          r.remove("UI/Art/Logo@0.5x.png");
                          r.remove("UI/Art/Logo@2x.png");
                          r.remove("UI/Art/Logo@3x.png");
                          writeTruncatedPng(r.root() / "UI/Art/Logo.png");
                      },
                      {},
                      "tap MainUI/playBtn\nuntil-state LevelUI 30\n",
                      "UI/Art/Logo",
                      "LevelUI"},
        ResourceFault{
            "NoFontOnTheSystem", [](const ResourcesCopy&) {}, {}, kTapLevelOne, "font", "PlayUI", true, 0},
        ResourceFault{"SoundMissing",
                      [](const ResourcesCopy& r) { r.remove("Sound/Audio_btn2.wav"); },
                      {},
                      kTapLevelOne,
                      "Sound/Audio_btn2",
                      "PlayUI"},
        ResourceFault{"SoundTruncated",
                      [](const ResourcesCopy& r) { r.truncateToHalf("Sound/Audio_btn2.wav"); },
                      {},
                      kTapLevelOne,
                      "Sound/Audio_btn2",
                      "PlayUI"}),
    [](const testing::TestParamInfo<ResourceFault>& c) { return std::string(c.param.name); });

}  // namespace
