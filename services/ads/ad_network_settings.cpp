/*
 * Turns a JSON record, and single overrides given as text, into settings per network. Both ways
 * end in setField, which looks the field up in one table of setters, so they accept the same names
 * and ranges. A setter checks the value before it writes and returns the reason for a refusal,
 * empty on success. Reading a record logs that reason and goes on with the next field; an override
 * hands it to the caller and changes nothing.
 */
#include "services/ads/ad_network_settings.h"

#include <array>
#include <cmath>
#include <functional>

#include "engine/log/log.h"

namespace services::ads {
namespace {

// Sets one field from a value; empty when it fit, else why not.
using FieldSetter = std::function<std::string(AdNetworkSettings&, const nlohmann::json&)>;

// The member pointer says which field to write, so one range check serves all the durations. The
// setter captures it by value and can outlive this call.
FieldSetter seconds(double AdNetworkSettings::*field) {
    return [field](AdNetworkSettings& s, const nlohmann::json& v) -> std::string {
        // The type test comes first because get<double>() throws on a text or a list. Both ends
        // fit: 0 and 3600 are taken, 3600.5 is not.
        if (!v.is_number() || !std::isfinite(v.get<double>()) || v.get<double>() < 0 ||
            v.get<double>() > 3600)
            return "takes seconds from 0 to 3600";
        s.*field = v.get<double>();
        return {};
    };
}

FieldSetter flag(bool AdNetworkSettings::*field) {
    return [field](AdNetworkSettings& s, const nlohmann::json& v) -> std::string {
        if (!v.is_boolean()) return "takes true or false";
        s.*field = v.get<bool>();
        return {};
    };
}

// Built on the first call and then shared. The 6 must match the rows: too small does not compile,
// too large leaves entries with an empty name and an empty function, which throws when called.
const std::array<std::pair<std::string_view, FieldSetter>, 6>& fields() {
    static const std::array<std::pair<std::string_view, FieldSetter>, 6> table{{
        {"fillRate",
         [](AdNetworkSettings& s, const nlohmann::json& v) -> std::string {
             // Written as a negated "inside the range" so that NaN, which fails every comparison,
             // is refused as well.
             if (!v.is_number() || !(v.get<double>() >= 0 && v.get<double>() <= 1)) return "takes 0 to 1";
             s.fillRate = v.get<double>();
             return {};
         }},
        {"loadSeconds", seconds(&AdNetworkSettings::loadSeconds)},
        {"answers", flag(&AdNetworkSettings::answers)},
        {"eventsTwice", flag(&AdNetworkSettings::eventsTwice)},
        {"interstitialSeconds", seconds(&AdNetworkSettings::interstitialSeconds)},
        {"rewardedSeconds", seconds(&AdNetworkSettings::rewardedSeconds)},
    }};
    return table;
}

std::string setField(AdNetworkSettings& settings, std::string_view name, const nlohmann::json& value) {
    for (const auto& [field, set] : fields())
        if (field == name) return set(settings, value);
    return "is no setting of a network";
}

}  // namespace

AdNetworksConfig AdNetworksConfig::fromJson(const nlohmann::json& record) {
    AdNetworksConfig config;
    const std::string where(kRecord);
    const auto networks = record.is_object() ? record.find("networks") : record.end();
    // The order matters: networks is dereferenced only once it is known to point at a member of an
    // object.
    if (!record.is_object() || networks == record.end() || !networks->is_object()) {
        engine::log::error(where + ": no object \"networks\"; the ad networks run on defaults");
        return config;
    }
    for (const auto& [name, entry] : networks->items()) {
        // Creates the entry with defaults before its value is looked at, so a network whose entry
        // is no object is still listed. A bad field later on does not undo the good ones already
        // set.
        AdNetworkSettings& settings = config.networks_[name];
        if (!entry.is_object()) {
            engine::log::error(where + ": " + name + " is not an object; it runs on defaults");
            continue;
        }
        for (const auto& [field, value] : entry.items())
            if (std::string why = setField(settings, field, value); !why.empty())
                engine::log::error(where + ": " + name + "." + field + " " + why + "; it keeps its default");
    }
    return config;
}

AdNetworkSettings AdNetworksConfig::settingsOf(std::string_view network) const {
    const auto it = networks_.find(network);
    return it == networks_.end() ? AdNetworkSettings{} : it->second;
}

bool AdNetworksConfig::applyOverride(std::string_view assignment, std::string& error) {
    const size_t dot = assignment.find('.');
    const size_t eq = assignment.find('=');
    // The first dot must come before the first "=", with text on both sides of it.
    // "AdMob.fillRate=0.5" has them at 5 and 14 and passes; "AdMob.=1" (5 and 6) has no field, and
    // "AdMob=0.5" has its dot too late.
    if (dot == std::string_view::npos || eq == std::string_view::npos || dot == 0 || dot + 1 >= eq) {
        error = "takes NETWORK.FIELD=VALUE, not \"" + std::string(assignment) + "\"";
        return false;
    }
    const std::string network(assignment.substr(0, dot));
    const std::string field(assignment.substr(dot + 1, eq - dot - 1));
    // Parsed without exceptions: text that is no JSON, or nothing after the "=", gives a discarded
    // value, which is neither number nor boolean, so each setter refuses it.
    const nlohmann::json value = nlohmann::json::parse(assignment.substr(eq + 1), nullptr, false);
    // Works on a copy, so a refused value neither alters the network nor adds an entry for it.
    AdNetworkSettings changed = settingsOf(network);
    if (std::string why = setField(changed, field, value); !why.empty()) {
        error = field + " " + why;
        return false;
    }
    networks_[network] = changed;
    return true;
}

}  // namespace services::ads
