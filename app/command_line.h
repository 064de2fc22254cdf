#pragma once
// The game's command line.
#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace app {

struct Options {
    bool headless = false;
    std::optional<std::string> scriptFile;  // "-" reads standard input
    std::optional<std::string> reportFile;
    std::optional<std::string> dataDir;
    std::optional<std::string> resourcesDir;
    std::optional<std::string> language;  // English, Chinese-S or Chinese-T
    std::optional<std::string> channel;
    int screenWidth = 375;
    int screenHeight = 667;
    uint64_t seed = 0;
    std::vector<std::pair<std::string, int>> settings;        // --set KEY=VALUE, in order
    std::vector<std::pair<std::string, std::string>> config;  // --config KEY=VALUE, in order
    bool offline = false;                                     // --offline: the device has no network
    std::vector<std::string> adNetworkSettings;               // --ad-network NETWORK.FIELD=VALUE, in order
    std::optional<bool> intro;                                // --intro / --no-intro
    std::optional<long> quitAfterFrames;
    // --record-resources FILE: the resource files the run opened, in order, with a line where the main
    // menu first took input (how the browser build picks what its page loads before the menu).
    std::optional<std::string> recordResources;
    bool debug = false;
    bool softwareRenderer = false;
    // Not a flag: a window stepped in exact 1/30 s frames like a headless run, so window tests that
    // step the engine themselves see the same frames on every run.
    bool fixedClock = false;
    bool printStartup = false;  // --print-startup: time the first interactive main-menu frame, then end
    bool showHelp = false;
    bool showVersion = false;
};

struct CommandLineError {
    std::string message;
};

std::variant<Options, CommandLineError> parseCommandLine(const std::vector<std::string>& args);
std::string helpText();

}  // namespace app
