#pragma once
// Widths of a rectangle's four edges: the unstretched borders of a sliced picture, a grid's padding.
#include "engine/core/field_codec_fwd.h"

namespace engine::ui {

struct Borders {
    float left = 0, top = 0, right = 0, bottom = 0;
    friend bool operator==(const Borders&, const Borders&) = default;
};

}  // namespace engine::ui

// Scene data writes borders as [left, top, right, bottom].
template <>
struct engine::core::FieldCodec<engine::ui::Borders> {
    static bool read(engine::ui::Borders& out, const nlohmann::json& v,
                     const engine::core::FieldReadContext&) {
        return readFloats(&out.left, 4, v);
    }
};
