// Headless play through the scripted driver: the real scenes, input path and settings store.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

#include "app/game_session.h"
#include "engine/driver/script.h"
#include "engine/driver/scripted_driver.h"
#include "engine/log/log.h"
#include "engine/storage/storage_service.h"
#include "src/game_setup.h"

namespace {

class TapLevelPlay : public ::testing::Test {
protected:
    void SetUp() override {
        dataDir = std::filesystem::temp_directory_path() / ("ravo_play_" + std::to_string(::getpid()) + "_" +
                                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(dataDir);
    }
    void TearDown() override {
        std::filesystem::remove_all(dataDir);
        engine::log::setEnabled(true);  // the game switches the log off outside debug runs
    }

    // Runs `script` in a fresh session on the same data folder; answers the driver's exit status.
    int play(const std::string& script, nlohmann::json* report = nullptr) {
        app::Options options;
        options.headless = true;
        options.dataDir = dataDir.string();
        options.language = "English";
        app::GameSession session(options);
        std::ostringstream errors;
        EXPECT_TRUE(session.start(errors)) << errors.str();
        auto parsed = engine::driver::Script::parse(script);
        EXPECT_TRUE(std::holds_alternative<engine::driver::Script>(parsed));
        engine::driver::ScriptedDriver driver(session.engine(), game::driverHooks(session.engine()));
        session.engine().step();
        int status = driver.run(std::get<engine::driver::Script>(parsed), errors);
        EXPECT_EQ(status, 0) << errors.str();
        if (report) *report = driver.report();
        settings = session.engine().service<engine::storage::StorageService>().settings().entries();
        return status;
    }
    int setting(const std::string& key) {
        for (const auto& [k, v] : settings)
            if (k == key) return v;
        return -1;
    }
    static std::string taps(int n) {
        std::string s;
        for (int i = 0; i < n; ++i) s += "tap LevelClickOnTheButton/button\n";
        return s;
    }

    std::filesystem::path dataDir;
    std::vector<std::pair<std::string, int>> settings;
};

const char* kToLevelOne =
    "until-state MainUI 10\n"
    "tap MainUI/playBtn\n"
    "until-state LevelUI 10\n"
    "tap LevelUI/startButton[0]\n"
    "until-state PlayUI 10\n";

TEST_F(TapLevelPlay, ThreeHundredTapsWinUnlockLevelTwoAndTheProgressIsKept) {
    nlohmann::json report;
    play(std::string(kToLevelOne) + "report\n" + taps(1) + "report\n" + taps(299) +
             "until-state ResultUI 7000\nframes 40\nreport\n",
         &report);
    ASSERT_EQ(report.size(), 3u);
    EXPECT_FLOAT_EQ(report[0]["curLevelTime"].get<float>(), 60.0f) << "the clock waits for the first tap";
    EXPECT_EQ(report[0]["levelType"], "LevelClickOnTheButton");
    EXPECT_TRUE(report[1]["isPlaying"].get<bool>());
    EXPECT_EQ(report[2]["score"], 300);
    EXPECT_EQ(report[2]["gameState"], "ResultUI");
    EXPECT_EQ(setting("max_level"), 1);
    EXPECT_EQ(setting("LevelClickOnTheButton"), 300);

    nlohmann::json second;
    play("until-state MainUI 10\nreport\n", &second);
    EXPECT_EQ(second[0]["maxOpenLevel"], 1) << "a new run sees level 2 open";
}

TEST_F(TapLevelPlay, TwoHundredNinetyNineTapsLoseAndChangeNothingStored) {
    play(std::string(kToLevelOne) + taps(299) + "until-state ResultUI 7000\nframes 40\n");
    EXPECT_LE(setting("max_level"), 0) << "absent or 0";
    EXPECT_LE(setting("LevelClickOnTheButton"), 0);
}

TEST_F(TapLevelPlay, TimeUpComesSixThousandFramesAfterTheFirstTap) {
    nlohmann::json report;
    play(std::string(kToLevelOne) + taps(1) + "report\nuntil-state ResultUI 7000\nreport\n", &report);
    ASSERT_EQ(report.size(), 2u);
    const long first = report[0]["frame"].get<long>();
    const long end = report[1]["frame"].get<long>();
    // The first tap's clock step ran in the tap's release frame; the snapshot comes one frame later.
    EXPECT_NEAR(end - first, 6000, 2);
}

TEST_F(TapLevelPlay, MenuButtonAbandonsTheAttempt) {
    nlohmann::json report;
    play(std::string(kToLevelOne) + taps(3) + "tap PlayUI/mainUIBtn\nuntil-state MainUI 10\nreport\nframes 60\nreport\n",
         &report);
    ASSERT_EQ(report.size(), 2u);
    EXPECT_EQ(report[0]["gameState"], "MainUI");
    EXPECT_EQ(report[0]["curLevelTime"], report[1]["curLevelTime"]) << "the clock stopped";
}

}  // namespace
