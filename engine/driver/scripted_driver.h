#pragma once
// Runs a script of player actions against a headless engine through the real input path: pointer
// events land at a widget's screen position, so overlays block them as they would block a player.
// The report is a JSON array of snapshots.
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <ostream>
#include <string>

#include "engine/core/engine.h"
#include "engine/driver/script.h"
#include "engine/log/log.h"

namespace engine::driver {

struct DriverHooks {
    // The game's current top-level screen, for until-state.
    std::function<std::string()> currentState;
    // Adds the game's own fields to a snapshot.
    std::function<void(nlohmann::json& snapshot)> addReportFields;
    // Hands a callback code to the play-time SDK; empty when it went, else why not.
    std::function<std::string(int code)> sdkCallback;
};

class ScriptedDriver {
public:
    ScriptedDriver(core::Engine& engine, DriverHooks hooks);
    ~ScriptedDriver();

    // Runs every line; 0 when the script reached its end, 2 (after one error line on `errors`, naming
    // the script line) when a line failed.
    int run(const Script& script, std::ostream& errors);
    const nlohmann::json& report() const { return report_; }
    // The report as the file holds it; text that is not UTF-8 shows as U+FFFD.
    std::string reportText() const;
    nlohmann::json snapshot();

private:
    core::Engine& engine_;
    DriverHooks hooks_;
    log::Capture capture_;
    nlohmann::json report_ = nlohmann::json::array();

    std::string execute(const Command& command);  // empty when it went well, else why it failed
    std::string pointer(const PointerCommand& c);
    std::string tapText(const TapTextCommand& c);
    std::string circle(const CircleCommand& c);
    std::string pinch(const PinchCommand& c);
    std::string key(const KeyCommand& c);
    std::string type(const TypeCommand& c);
    std::string untilState(const UntilStateCommand& c);
    std::string screenshot(const ScreenshotCommand& c);
    std::string sdkCallback(const SdkCallbackCommand& c);
    void frames(int count);
};

}  // namespace engine::driver
