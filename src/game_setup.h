#pragma once
// Puts the game onto a prepared engine: registers its components and scenes, applies what the
// command line authored (language, channel, debug), and loads the first scene.
#include <cstdint>
#include <iosfwd>
#include <optional>
#include <string>

#include "engine/core/engine.h"
#include "engine/driver/scripted_driver.h"

namespace game {

struct GameSetup {
    std::optional<std::string> language;  // overrides the device language
    std::optional<std::string> channel;   // the authored channel (a member name of EChannelType)
    bool debug = false;                   // the authored isDebug
    bool intro = true;                    // start on the logo scene rather than the main scene
};

bool setUpGame(engine::core::Engine& engine, const GameSetup& setup, std::ostream& errors);

// Names every component type of the game in the global registry (setUpGame does it first); for
// tools that read the game's scene data without starting it.
void registerGameComponentTypes();

// Frames run since the main scene was loaded (0 before it is).
uint64_t mainSceneFrames(engine::core::Engine& engine);

// The game's state and report fields for the scripted driver.
engine::driver::DriverHooks driverHooks(engine::core::Engine& engine);

}  // namespace game
