#pragma once
// What the game asks of the device beyond the engine's other services: the calendar clock, the
// environment and system language, opening links, the phone's native calls, keeping the screen awake
// and quitting. One per engine; each part is an interface, so the app picks the desktop forms for a
// window run and every test or headless run keeps (or puts in) its own.
#include <memory>
#include <optional>
#include <string>

#include "engine/core/engine_service.h"
#include "engine/device/device_language.h"
#include "engine/device/environment.h"
#include "engine/device/keep_awake.h"
#include "engine/device/link_opener.h"
#include "engine/device/native_bridge.h"
#include "engine/device/wall_clock.h"

namespace engine::core {
class Engine;
}

namespace engine::device {

class Device : public core::EngineService {
public:
    // Starts with the machine's clock and environment, the desktop native bridge, no link opener and
    // a keep-awake that only remembers (there is no screen until the app says there is one).
    explicit Device(core::Engine& engine);
    ~Device() override;

    const WallClock& clock() const { return *clock_; }
    void setClock(std::shared_ptr<const WallClock> clock);

    const EnvironmentLookup& environment() const { return environment_; }
    // An empty lookup reads as an empty environment.
    void setEnvironment(EnvironmentLookup environment);

    // The --lang option: a locale name that takes the place of the environment's.
    void setLanguageOverride(std::optional<std::string> locale) { languageOverride_ = std::move(locale); }
    SystemLanguage language() const { return DeviceSystemLanguage(languageOverride_, environment_); }

    void setLinkOpener(std::shared_ptr<LinkOpener> opener) { opener_ = std::move(opener); }
    // Through the installed opener; one error line when there is none.
    void openUrl(const std::string& url);

    NativeBridge& nativeBridge() { return *bridge_; }
    // A null bridge puts the desktop one back.
    void setNativeBridge(std::shared_ptr<NativeBridge> bridge);

    KeepAwake& keepAwake() { return *keepAwake_; }
    // A null one puts back the one that only remembers.
    void setKeepAwake(std::shared_ptr<KeepAwake> keepAwake);

    // Ends the run once the current frame is over.
    void quit();

private:
    core::Engine& engine_;
    std::shared_ptr<const WallClock> clock_;
    EnvironmentLookup environment_;
    std::optional<std::string> languageOverride_;
    std::shared_ptr<LinkOpener> opener_;
    std::shared_ptr<NativeBridge> bridge_;
    std::shared_ptr<KeepAwake> keepAwake_;
};

}  // namespace engine::device
