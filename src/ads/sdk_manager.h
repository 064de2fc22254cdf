#pragma once
// The one door through which the game asks for advertising. Until the ad mediation with its network
// adapters is built, the interstitial requests are only recorded, in order, in a call log that tests
// and the scripted driver read; nothing is loaded or shown.
#include <string>
#include <vector>

#include "engine/core/singleton.h"

namespace engine::core {
class ComponentTypes;
}

namespace game::ads {

class SDKManager : public engine::core::Singleton<SDKManager> {
public:
    // Preloads an interstitial; nothing waits for it.
    void LoadInterAd();
    // Requests an interstitial now; no result is read.
    void ShowInterAd();

    // "LoadInterAd" and "ShowInterAd", one entry per request, oldest first.
    const std::vector<std::string>& callLog() const { return callLog_; }

    static void describe(engine::core::ComponentTypes& types);

private:
    std::vector<std::string> callLog_;
};

}  // namespace game::ads
