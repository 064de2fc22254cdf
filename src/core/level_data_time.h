#pragma once
// The score history record: per id, a list of scores. Authored as data (scene data sets it as
// {"dataTime": [{"id": 0, "scoreList": [12, 30]}]}); no flow of the game appends to it yet.
#include <cstdint>
#include <vector>

#include "engine/core/field_codec_fwd.h"

namespace game::core {

struct DataTime {
    std::int32_t id = 0;
    std::vector<std::int32_t> scoreList;
};

class LevelDataTime {
public:
    std::vector<DataTime> dataTime;

    // Appends `score` (only when above 0) to every entry with that id; an id without an entry gets a
    // new, empty one first.
    void AddScore(int id, int score);
};

}  // namespace game::core

template <>
struct engine::core::FieldCodec<game::core::LevelDataTime> {
    static bool read(game::core::LevelDataTime& out, const nlohmann::json& v,
                     const engine::core::FieldReadContext& ctx);
};
