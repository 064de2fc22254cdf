#pragma once
// How a simulated ad network behaves: how many loads it fills, how long a load takes, whether it
// answers at all, whether it sends every event twice, and how long its full-screen ads run. The
// record "Config/AdNetworks" holds one entry per network under "networks"; a run may override single
// values ("AdMob.fillRate=0").
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

namespace services::ads {

struct AdNetworkSettings {
    // Share of loads that succeed, 0 to 1; the successes are spread evenly over the requests.
    double fillRate = 1;
    double loadSeconds = 1;
    // False: a load is never answered, neither loaded nor failed.
    bool answers = true;
    bool eventsTwice = false;
    // An interstitial closes by itself after this long; a rewarded video is watched to its end.
    double interstitialSeconds = 5;
    double rewardedSeconds = 10;
};

class AdNetworksConfig {
public:
    static constexpr std::string_view kRecord = "Config/AdNetworks";

    // Reads {"networks": {NAME: {field: value, …}}}. Fields not given keep their defaults; a value of
    // the wrong kind or out of range is left out with one error line naming it.
    static AdNetworksConfig fromJson(const nlohmann::json& record);

    // The settings of a network (defaults for one the record does not name).
    AdNetworkSettings settingsOf(std::string_view network) const;
    // "NETWORK.FIELD=VALUE"; false, with why in `error`, when it names no field or the value does not fit.
    bool applyOverride(std::string_view assignment, std::string& error);

private:
    std::map<std::string, AdNetworkSettings, std::less<>> networks_;
};

}  // namespace services::ads
