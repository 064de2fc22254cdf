/*
 * Keeps score lists by id and reads them from JSON, refusing a malformed record as a whole.
 */
#include "src/core/level_data_time.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/core/field_codec.h"

namespace game::core {

void LevelDataTime::AddScore(int id, int score) {
    const bool known =
        std::any_of(dataTime.begin(), dataTime.end(), [id](const DataTime& d) { return d.id == id; });
    // The entry is made before the score is checked, so AddScore(3, 0) on an empty record leaves
    // id 3 with no scores, and AddScore(3, 25) then makes its list [25].
    if (!known) dataTime.push_back(DataTime{id, {}});
    if (score <= 0) return;
    // Ids are not forced to be unique, so entries sharing an id each receive the score.
    for (DataTime& entry : dataTime)
        if (entry.id == id) entry.scoreList.push_back(score);
}

}  // namespace game::core

bool engine::core::FieldCodec<game::core::LevelDataTime>::read(game::core::LevelDataTime& out,
                                                               const nlohmann::json& v,
                                                               const FieldReadContext& ctx) {
    if (!v.is_object() || !v.contains("dataTime") || !v["dataTime"].is_array()) return false;
    // Entries gather in a local list, so a bad item halfway through leaves `out` untouched. An
    // item must have an id, while an absent scoreList just means an empty one.
    std::vector<game::core::DataTime> entries;
    for (const nlohmann::json& item : v["dataTime"]) {
        game::core::DataTime entry;
        if (!item.is_object() || !item.contains("id") ||
            !FieldCodec<std::int32_t>::read(entry.id, item["id"], ctx))
            return false;
        if (item.contains("scoreList") &&
            !FieldCodec<std::vector<std::int32_t>>::read(entry.scoreList, item["scoreList"], ctx))
            return false;
        entries.push_back(std::move(entry));
    }
    out.dataTime = std::move(entries);
    return true;
}
