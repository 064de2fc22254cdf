/*
 * Turns the "entries" list of a JSON record into AdsPanelData values in the list's order. Load
 * checks the two enum names first and the three texts after them, and builds an entry only when
 * all five pass. A bad entry costs one error line and is skipped while the others still load; a
 * missing record or list gives an empty result.
 */
#include "src/ui/ads_panel_data.h"

#include <nlohmann/json.hpp>
#include <optional>

#include "engine/core/field_codec.h"
#include "engine/log/log.h"
#include "engine/resources/resource_store.h"
#include "src/core/enum_name.h"
#include "src/core/u_const.h"

namespace game::ui {

namespace {

// Compares the text with the names of the values 0 to Count - 1, so the enum has to be numbered
// from 0 and Count must grow with it: with Count 3, a member of value 3 would not be found. The
// match is exact, case included.
template <class E, int Count>
std::optional<E> memberNamed(const nlohmann::json& value) {
    if (!value.is_string()) return std::nullopt;
    const std::string name = value.get<std::string>();
    for (int i = 0; i < Count; ++i)
        if (core::enumName(static_cast<E>(i)) == name) return static_cast<E>(i);
    return std::nullopt;
}

// The text at `key`, empty when the entry has none; none when the value there is not a text.
std::optional<std::string> textAt(const nlohmann::json& entry, const char* key) {
    const auto it = entry.find(key);
    if (it == entry.end()) return std::string();
    if (!it->is_string()) return std::nullopt;
    return it->get<std::string>();
}

}  // namespace

// The folder and the image name are joined as they stand, so a slash between them must come from
// one of the two.
AdsPanelData::AdsPanelData(ETipType tipType_, core::EGameType gameType_, std::string appID_, std::string url_,
                           std::string_view imageName)
    : tipType(tipType_),
      gameType(gameType_),
      appID(std::move(appID_)),
      url(std::move(url_)),
      imagePath(std::string(core::UConst::TipDataImagePath) + std::string(imageName)) {}

std::vector<AdsPanelData> AdsPanelData::Load(const engine::resources::ResourceStore& store) {
    std::vector<AdsPanelData> entries;
    const std::optional<nlohmann::json> record = store.loadJson(kRecord);
    if (!record) return entries;  // the store said why
    const auto list = record->find("entries");
    if (list == record->end() || !list->is_array()) {
        engine::log::error(std::string(kRecord) + ": no list \"entries\"");
        return entries;
    }
    for (const nlohmann::json& entry : *list) {
        // Stands in for a missing key and for an entry that is not an object, on which value()
        // would throw. memberNamed turns this null into no member, so both cases end in the error
        // below.
        const nlohmann::json none;
        const auto tipType =
            memberNamed<ETipType, 3>(entry.is_object() ? entry.value("tipType", none) : none);
        const auto gameType = memberNamed<core::EGameType, core::kEGameTypeCount>(
            entry.is_object() ? entry.value("gameType", none) : none);
        if (!tipType || !gameType) {
            engine::log::error(std::string(kRecord) + ": an entry without a known tipType and gameType: " +
                               engine::core::quoteValue(entry));
            continue;
        }
        // An absent key gives an empty text and passes; a value of another type, null included,
        // drops the entry.
        auto appID = textAt(entry, "appID");
        auto url = textAt(entry, "url");
        const auto imageName = textAt(entry, "imageName");
        if (!appID || !url || !imageName) {
            engine::log::error(
                std::string(kRecord) +
                ": an entry whose appID, url or imageName is not a text: " + engine::core::quoteValue(entry));
            continue;
        }
        entries.emplace_back(*tipType, *gameType, std::move(*appID), std::move(*url), *imageName);
    }
    return entries;
}

}  // namespace game::ui
