#pragma once
// Scene data for a field that may be left out: the field stays empty unless the data gives a value.
#include <optional>

#include "engine/core/field_codec.h"

namespace engine::core {

template <class V>
struct FieldCodec<std::optional<V>> {
    static bool read(std::optional<V>& out, const nlohmann::json& v, const FieldReadContext& ctx) {
        V value{};
        if (!FieldCodec<V>::read(value, v, ctx)) return false;
        out = std::move(value);
        return true;
    }
};

}  // namespace engine::core
