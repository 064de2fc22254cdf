#pragma once
// One run of the game: the engine with its services set up from the command line, the first scene,
// and the loop (a window against real time, or headless in exact steps, optionally scripted).
#include <iosfwd>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "app/command_line.h"
#include "engine/core/engine.h"

namespace app {

class GameSession {
public:
    explicit GameSession(const Options& options);
    ~GameSession();

    // Sets everything up; false (after one clear line on `errors`) when the game cannot start.
    bool start(std::ostream& errors);
    // Runs to the end: the player quits, the script ends, or --quit-after-frames. The exit status.
    int run(std::ostream& errors);

    engine::core::Engine& engine() { return *engine_; }
    // With --print-startup: when (in seconds since boot) the first main-menu frame that takes input
    // was presented; none when the run ended before one.
    std::optional<double> firstInteractiveMenuFrameAt() const { return firstInteractiveMenuFrameAt_; }

private:
    Options options_;
    std::unique_ptr<engine::core::Engine> engine_;
    std::optional<double> firstInteractiveMenuFrameAt_;
    // --record-resources: the files opened so far, each once, and the menu's line among them.
    std::vector<std::string> opened_;
    std::set<std::string, std::less<>> seen_;
    bool menuMarked_ = false;

    void noteMenu();
    bool writeRecord(std::ostream& errors);

    int runScript(std::ostream& errors);
    int runLoop();
};

}  // namespace app
