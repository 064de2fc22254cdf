#pragma once
// What the game asks of the device beyond the engine's own services: the calendar clock, opening links
// and the system language. One per engine, so every test and every run can put in its own.
#include <memory>
#include <optional>
#include <string>

#include "engine/core/engine.h"
#include "src/foundation/device_language.h"
#include "src/foundation/url_opener.h"
#include "src/foundation/wall_clock.h"

namespace game::foundation {

class DeviceAccess : public engine::core::EngineService {
public:
    // Starts with the machine's clock, its environment and no link opener.
    explicit DeviceAccess(engine::core::Engine& engine);

    const WallClock& clock() const { return *clock_; }
    void setClock(std::shared_ptr<const WallClock> clock);

    void setUrlOpener(std::shared_ptr<UrlOpener> opener) { opener_ = std::move(opener); }
    // Through the installed opener; one error line when there is none.
    void openUrl(const std::string& url);

    // The --lang option: a locale name that takes the place of the environment's.
    void setLanguageOverride(std::optional<std::string> locale) { languageOverride_ = std::move(locale); }
    void setEnvironment(EnvironmentLookup environment) { environment_ = std::move(environment); }
    SystemLanguage language() const { return DeviceSystemLanguage(languageOverride_, environment_); }

private:
    std::shared_ptr<const WallClock> clock_;
    std::shared_ptr<UrlOpener> opener_;
    std::optional<std::string> languageOverride_;
    EnvironmentLookup environment_;
};

}  // namespace game::foundation
