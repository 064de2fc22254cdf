#pragma once
// An enumeration value as text: its member name (engine::core::enumName). Settings keys, language keys
// and log lines are built from it, so every enum of the game goes through the one engine helper.
#include "engine/core/enum_names.h"

namespace game::core {

using engine::core::enumFromName;
using engine::core::enumName;

}  // namespace game::core
