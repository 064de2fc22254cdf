#pragma once
// One headless run of the whole game for play-through tests: the real scenes, input path and
// settings store, driven by script chunks. Between chunks a test may read the scene to decide what
// to play next, as a player looks at the screen.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <sstream>
#include <string>

#include "app/game_session.h"
#include "engine/driver/object_path.h"
#include "engine/driver/script.h"
#include "engine/driver/scripted_driver.h"
#include "engine/log/log.h"
#include "engine/storage/storage_service.h"
#include "engine/ui/text.h"
#include "src/game_setup.h"

namespace play_test {

// A data folder of the test's own, removed at the end.
class DataFolder {
public:
    DataFolder() {
        const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
        path_ = std::filesystem::temp_directory_path() / ("ravo_play_" + std::to_string(::getpid()) + "_" +
                                                          test->test_suite_name() + "_" + test->name());
        std::filesystem::remove_all(path_);
    }
    ~DataFolder() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    DataFolder(const DataFolder&) = delete;
    DataFolder& operator=(const DataFolder&) = delete;
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

class PlaySession {
public:
    explicit PlaySession(const std::filesystem::path& dataDir, app::Options options = {}) {
        options.headless = true;
        options.dataDir = dataDir.string();
        if (!options.language) options.language = "English";
        session_ = std::make_unique<app::GameSession>(options);
        std::ostringstream errors;
        started_ = session_->start(errors);
        EXPECT_TRUE(started_) << errors.str();
        if (!started_) return;
        driver_ = std::make_unique<engine::driver::ScriptedDriver>(session_->engine(),
                                                                   game::driverHooks(session_->engine()));
        session_->engine().step();  // scripts start after the first frame of the first scene
    }
    ~PlaySession() {
        driver_.reset();
        session_.reset();
        engine::log::setEnabled(true);  // the game switches the log off outside debug runs
    }
    PlaySession(const PlaySession&) = delete;
    PlaySession& operator=(const PlaySession&) = delete;

    // Runs a chunk of script; the driver's exit status, with its error line kept in errors().
    int run(const std::string& script) {
        if (!started_) return -1;
        auto parsed = engine::driver::Script::parse(script);
        if (auto* bad = std::get_if<engine::driver::ScriptError>(&parsed)) {
            errors_ << "script line " << bad->line << ": " << bad->message << '\n';
            return 2;
        }
        return driver_->run(std::get<engine::driver::Script>(parsed), errors_);
    }
    // Runs a chunk that must go through.
    void play(const std::string& script) { ASSERT_EQ(run(script), 0) << errors_.str(); }

    std::string errors() const { return errors_.str(); }
    const nlohmann::json& report() const { return driver_->report(); }
    // A snapshot right now, not added to the report; it takes the log lines since the last one.
    nlohmann::json now() { return driver_->snapshot(); }
    engine::core::Engine& engine() { return session_->engine(); }

    // The active object that a driver path names, or null.
    engine::core::SceneObject* find(const std::string& path) {
        const auto parsed = engine::driver::ObjectPath::parse(path);
        return parsed ? engine::driver::findOne(engine(), *parsed) : nullptr;
    }
    // A stored integer, or -1 when the key is absent.
    int setting(const std::string& key) {
        for (const auto& [k, v] : engine().service<engine::storage::StorageService>().settings().entries())
            if (k == key) return v;
        return -1;
    }

private:
    std::unique_ptr<app::GameSession> session_;
    std::unique_ptr<engine::driver::ScriptedDriver> driver_;
    std::ostringstream errors_;
    bool started_ = false;
};

// From the main menu to the level at `index` of the level select (0 is level 1), ready to play.
inline std::string toLevel(int index) {
    return "until-state MainUI 10\n"
           "tap MainUI/playBtn\n"
           "until-state LevelUI 10\n"
           "tap LevelUI/startButton[" +
           std::to_string(index) +
           "]\n"
           "until-state PlayUI 10\n";
}

// A run that starts with every level of the select open, as `--set max_level=9`.
inline app::Options allLevelsOpen() {
    app::Options options;
    options.settings = {{"max_level", 9}};
    return options;
}

// What the text widget at `path` shows, or "" when nothing visible is there.
inline std::string textAt(PlaySession& game, const std::string& path) {
    engine::core::SceneObject* object = game.find(path);
    const engine::ui::Text* text = object ? object->getComponent<engine::ui::Text>() : nullptr;
    return text && text->isActiveAndEnabled() ? text->text() : std::string();
}

// Countdown steps since the first valid input, from the clock the game reports: one a frame, 0.01 each.
inline long framesOnTheClock(PlaySession& game) {
    return std::lround((60.0 - game.now()["curLevelTime"].get<double>()) / 0.01);
}

// The attempt has just reached `target`: still on the play screen with the counter showing it, within
// 6,000 frames of the first valid input (kept as a test property). Then the clock runs out.
inline void expectTargetReachedInTime(PlaySession& game, const std::string& counterPath,
                                      const std::string& counterText, int target, long framesFromFirstInput) {
    const auto win = game.now();
    EXPECT_EQ(win["score"], target);
    EXPECT_EQ(win["gameState"], "PlayUI");
    EXPECT_EQ(textAt(game, counterPath), counterText);
    EXPECT_LE(framesFromFirstInput, 6000);
    ::testing::Test::RecordProperty("framesFromFirstInputToWin", static_cast<int>(framesFromFirstInput));
    game.play("until-state ResultUI 7000\nframes 40\n");
}

// The result screen of a won attempt of a level that was already open (every level open): the win
// headline and tip, "max_level" left where it was and the best score stored under the level's name.
inline void expectWinOfAnOpenLevel(PlaySession& game, const std::string& levelType, int score) {
    EXPECT_EQ(game.now()["gameState"], "ResultUI");
    EXPECT_EQ(textAt(game, "ResultUI/resultText"), "Level Complete");
    const std::string tip = textAt(game, "ResultUI/resultTipText");
    EXPECT_EQ(tip.rfind("You scored " + std::to_string(score) + ".", 0), 0u) << tip;
    EXPECT_EQ(tip.find("unlocked"), std::string::npos) << "no level was newly opened: " << tip;
    EXPECT_EQ(game.setting("max_level"), 9);
    EXPECT_EQ(game.setting(levelType), score);
}

}  // namespace play_test
