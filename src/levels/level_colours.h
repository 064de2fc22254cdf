#pragma once
// The face colours of the colour levels (red, green, blue, alpha in 0..1). Yellow is the byte colour
// (255, 235, 4), not pure yellow; the same-colour level compares faces exactly, so every level that
// deals these colours uses these very values.
#include "engine/core/math.h"

namespace game::levels::level_colours {

inline constexpr engine::core::Colour red{1, 0, 0, 1};
inline constexpr engine::core::Colour yellow{1, 0.92156863f, 0.015686275f, 1};
inline constexpr engine::core::Colour green{0, 1, 0, 1};
inline constexpr engine::core::Colour cyan{0, 1, 1, 1};
inline constexpr engine::core::Colour blue{0, 0, 1, 1};
inline constexpr engine::core::Colour magenta{1, 0, 1, 1};

}  // namespace game::levels::level_colours
