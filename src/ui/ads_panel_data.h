#pragma once
// The entries of the cross-promotion panel: each a background picture and the link its free-play
// button opens. The entries are configuration, the record "Config/AdsPanelData" (a list "entries" of
// {tipType, gameType, appID, url, imageName}); the panel framework reads them once, when it starts.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/enum_names.h"
#include "src/core/e_game_type.h"

namespace engine::resources {
class ResourceStore;
}

namespace game::ui {

enum class ETipType : std::int32_t {
    OPEN_URL = 0,   // opens a web link
    APP_STORE = 1,  // opens a store page by package id
    QUN = 2,        // opens a messenger group link
};

struct AdsPanelData {
    static constexpr std::string_view kRecord = "Config/AdsPanelData";

    // imagePath is "UI/Art/AdsImage/" + imageName.
    AdsPanelData(ETipType tipType, core::EGameType gameType, std::string appID, std::string url,
                 std::string_view imageName);

    ETipType tipType;
    // Read by nothing.
    core::EGameType gameType;
    // The package id of an APP_STORE entry.
    std::string appID;
    // The link of an OPEN_URL or QUN entry.
    std::string url;
    std::string imagePath;

    // The entries of the record in order; an entry that cannot be read is left out with one error
    // line, and a missing record gives none.
    static std::vector<AdsPanelData> Load(const engine::resources::ResourceStore& store);
};

}  // namespace game::ui

template <>
struct engine::core::EnumNames<game::ui::ETipType> {
    static constexpr bool known = true;
    static constexpr auto last = game::ui::ETipType::QUN;
    static constexpr std::array<std::string_view, 3> names() { return {"OPEN_URL", "APP_STORE", "QUN"}; }
};
