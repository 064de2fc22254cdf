#pragma once
// One row of the catalogue of the maker's titles: what the cross-promotion cells show and the store
// links that open the title's page.
#include <string>

#include "src/core/e_game_type.h"

namespace game::core {

struct RavoGameData {
    EGameType gameType = EGameType::None;
    // In Chinese or English by the device language.
    std::string name;
    std::string introduce;
    std::string appleId;
    // The store link on the GooglePlay channel.
    std::string androidUrl;
    // The TapTap store link, the default for the other channels.
    std::string android_TAP_URL;
    std::string android_HYKB_URL;
    std::string android_COOL_URL;
    // File name under "UI/Art/ICON/".
    std::string iconName;
    std::string imagePath;

    bool operator==(const RavoGameData&) const = default;
};

}  // namespace game::core
