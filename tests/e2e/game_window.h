#pragma once
// The whole game in a real window for window tests: the real scenes, window, renderer and event
// source, stepped by the test itself. Each test gets a folder of its own for the settings store and
// its captures; the folder is kept when the test fails, so the captures can be looked at.
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <sstream>
#include <string>

#include "app/game_session.h"
#include "e2e/pixel_box.h"
#include "engine/core/math.h"
#include "engine/core/scene_object.h"
#include "engine/driver/scripted_driver.h"
#include "engine/render/image.h"

namespace window_test {

inline constexpr const char* kWindowTitle = RAVO_PRODUCT_NAME;

class TestFolder {
public:
    TestFolder();
    ~TestFolder();
    TestFolder(const TestFolder&) = delete;
    TestFolder& operator=(const TestFolder&) = delete;
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

// A window of the game that opens at the main menu (no intro), keeps its settings in the folder and
// steps in exact 1/30 s frames (a test that wants the player's clock clears fixedClock). `language`
// is a --lang name.
app::Options windowOptions(const TestFolder& folder, const std::string& language);

class GameWindow {
public:
    // Captures are saved into `folder`.
    GameWindow(const TestFolder& folder, const app::Options& options);
    ~GameWindow();
    GameWindow(const GameWindow&) = delete;
    GameWindow& operator=(const GameWindow&) = delete;

    // SDL found no display: the test skips.
    bool noDisplay() const { return noDisplay_; }
    bool started() const { return started_; }
    std::string errors() const { return errors_.str(); }
    engine::core::Engine& engine() { return session_->engine(); }

    // Frames; with the real clock each first waits out the frame-rate cap, as the game's loop does.
    void step(int frames = 1);
    // Steps until `done` holds, at most maxFrames frames; whether it came to hold.
    bool stepUntil(const std::function<bool()>& done, int maxFrames);
    bool stepUntilState(const std::string& state, int maxFrames);

    // Runs a chunk of driver script (taps land through the engine's input queue at a widget's
    // centre); false, with the failing line kept in errors(), when a line failed.
    bool play(const std::string& script);

    // GameCtrl's gameState as its member name, or "none".
    std::string state();
    // The active object that a driver path ("MainUI/playBtn", "LevelUI/startButton[2]") names, or null.
    engine::core::SceneObject* find(const std::string& path);
    // The object's rectangle as drawn, in output pixels; empty when it has no rectangle transform.
    PixelBox boxOf(const engine::core::SceneObject& object);
    // The centre of the object's rectangle in window points, where the window system puts pointer
    // events; none when it has no rectangle transform.
    std::optional<engine::core::Vec2> centreInWindowPoints(const engine::core::SceneObject& object);

    // The current state drawn into the window and read back from it.
    engine::render::Image capture();
    // Writes a capture into the test's folder; the file's path.
    std::string save(const engine::render::Image& image, const std::string& name);

private:
    std::unique_ptr<app::GameSession> session_;
    std::unique_ptr<engine::driver::ScriptedDriver> driver_;
    std::filesystem::path folder_;
    std::ostringstream errors_;
    bool started_ = false;
    bool noDisplay_ = false;
};

}  // namespace window_test
