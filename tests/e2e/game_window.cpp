/*
 * Runs one game session inside a test and turns its scene into things a test can check: states,
 * objects, rectangles and images. A test first makes a folder, then options that point into it,
 * then the window, whose constructor starts the session and draws one frame. After that, time
 * moves when the test calls for frames, directly or through a wait or a script. Start-up and
 * script errors gather in one shared stream, so later text follows earlier text.
 */
#include "e2e/game_window.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <iostream>

#include "engine/driver/object_path.h"
#include "engine/driver/script.h"
#include "engine/log/log.h"
#include "engine/platform/display.h"
#include "engine/render/picture_file.h"
#include "engine/ui/canvas_registry.h"
#include "engine/ui/rect_transform.h"
#include "src/game_setup.h"

namespace window_test {

// Must run inside a test, since googletest has no current test info outside one. The process id
// keeps parallel runs apart.
TestFolder::TestFolder() {
    const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string(test->test_suite_name()) + "_" + test->name();
    // Parameterised names contain slashes, which would nest folders: "Languages/GameClickWindow"
    // becomes "Languages_GameClickWindow".
    for (char& c : name)
        if (c == '/') c = '_';
    path_ =
        std::filesystem::temp_directory_path() / ("ravo_window_" + std::to_string(::getpid()) + "_" + name);
    std::filesystem::remove_all(path_);
    std::filesystem::create_directories(path_);
}

TestFolder::~TestFolder() {
    // RAVO_KEEP_CAPTURES keeps them all, for looking at what the window showed.
    if (::testing::Test::HasFailure() || std::getenv("RAVO_KEEP_CAPTURES")) {
        std::cout << "the captures of this test are kept in " << path_.string() << '\n';
        return;
    }
    // The error-code overload keeps a failed removal from throwing out of the destructor, which
    // would end the whole test program.
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
}

app::Options windowOptions(const TestFolder& folder, const std::string& language) {
    app::Options options;
    options.headless = false;
    // A subfolder, so the game's own data stays apart from the captures saved at the top of the
    // folder.
    options.dataDir = (folder.path() / "data").string();
    options.language = language;
    options.intro = false;
    options.fixedClock = true;
    return options;
}

GameWindow::GameWindow(const TestFolder& folder, const app::Options& options)
    : session_(std::make_unique<app::GameSession>(options)), folder_(folder.path()) {
    started_ = session_->start(errors_);
    if (!started_) {
        // The session's own line for a machine without a display.
        noDisplay_ = errors_.str().find("no display") != std::string::npos;
        return;
    }
    step();  // the first frame of the main scene
}

GameWindow::~GameWindow() {
    // The driver was built on the session's engine, so it goes first. The log is switched back on
    // last, for the tests that follow.
    driver_.reset();
    session_.reset();
    engine::log::setEnabled(true);  // the game switches the log off outside debug runs
}

void GameWindow::step(int frames) {
    for (int frame = 0; frame < frames; ++frame) {
        if (engine().clock().mode() == engine::time::ClockMode::Real) engine().clock().waitForNextFrame();
        engine().step();
    }
}

// The condition is checked before each frame and once more after the last, so one that already
// holds costs no frame, and a limit of 1 means check, step, check.
bool GameWindow::stepUntil(const std::function<bool()>& done, int maxFrames) {
    for (int frame = 0; frame < maxFrames; ++frame) {
        if (done()) return true;
        step();
    }
    return done();
}

bool GameWindow::stepUntilState(const std::string& state, int maxFrames) {
    return stepUntil([&] { return this->state() == state; }, maxFrames);
}

// The whole script is parsed before any of it runs, so a syntax error leaves the game untouched.
// The driver is made on first use and kept for later scripts.
bool GameWindow::play(const std::string& script) {
    auto parsed = engine::driver::Script::parse(script);
    if (auto* bad = std::get_if<engine::driver::ScriptError>(&parsed)) {
        errors_ << "script line " << bad->line << ": " << bad->message << '\n';
        return false;
    }
    if (!driver_)
        driver_ = std::make_unique<engine::driver::ScriptedDriver>(engine(), game::driverHooks(engine()));
    return driver_->run(std::get<engine::driver::Script>(parsed), errors_) == 0;
}

std::string GameWindow::state() {
    return game::driverHooks(engine()).currentState();
}

// A malformed path gives null, just like a path that matches nothing.
engine::core::SceneObject* GameWindow::find(const std::string& path) {
    const auto parsed = engine::driver::ObjectPath::parse(path);
    return parsed ? engine::driver::findOne(engine(), *parsed) : nullptr;
}

PixelBox GameWindow::boxOf(const engine::core::SceneObject& object) {
    auto* rect = object.getComponent<engine::ui::RectTransform>();
    if (!rect) return {};
    engine().service<engine::ui::CanvasRegistry>().updateLayout();
    // The UI's screen is the renderer's output in pixels.
    float left = INFINITY, top = INFINITY, right = -INFINITY, bottom = -INFINITY;
    for (engine::core::Vec2 corner : rect->screenCorners()) {
        left = std::min(left, corner.x);
        right = std::max(right, corner.x);
        top = std::min(top, corner.y);
        bottom = std::max(bottom, corner.y);
    }
    // Rounded outwards so partly covered edge pixels count: 10.2 to 19.5 becomes 10 to 20.
    return {static_cast<int>(std::floor(left)), static_cast<int>(std::floor(top)),
            static_cast<int>(std::ceil(right)), static_cast<int>(std::ceil(bottom))};
}

std::optional<engine::core::Vec2> GameWindow::centreInWindowPoints(const engine::core::SceneObject& object) {
    auto* rect = object.getComponent<engine::ui::RectTransform>();
    engine::render::Renderer* renderer = engine().service<engine::platform::Display>().renderer();
    if (!rect || !renderer) return std::nullopt;
    engine().service<engine::ui::CanvasRegistry>().updateLayout();
    const engine::core::Vec2 pixels = rect->screenCentre();
    const auto output = renderer->outputSize();
    const auto window = renderer->windowSize();
    if (output.width <= 0 || output.height <= 0) return std::nullopt;
    // Output pixels can be denser than window points: with an output 1600 wide and a window 800
    // wide, pixel 400 is point 200.
    return engine::core::Vec2{
        pixels.x * static_cast<float>(window.width) / static_cast<float>(output.width),
        pixels.y * static_cast<float>(window.height) / static_cast<float>(output.height)};
}

engine::render::Image GameWindow::capture() {
    return engine().service<engine::platform::Display>().capture();
}

// The name becomes part of the path as it is, so callers replace slashes first.
std::string GameWindow::save(const engine::render::Image& image, const std::string& name) {
    const std::string path = (folder_ / (name + ".png")).string();
    engine::render::savePng(image, path);
    return path;
}

}  // namespace window_test
