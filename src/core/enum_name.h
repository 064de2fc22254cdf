#pragma once
// An enumeration value as text: its member name, as listed by engine::core::EnumNames<E>. Settings
// keys, language keys and log lines are built from this, so every enum of the game goes through here.
// A value without a member (a cast from an out-of-range number) reads as its decimal number.
#include <string>
#include <type_traits>

#include "engine/core/field_codec.h"

namespace game::core {

template <class E>
requires(std::is_enum_v<E>&& engine::core::EnumNames<E>::known) std::string enumName(E value) {
    const auto& names = engine::core::EnumNames<E>::names();
    const auto index = static_cast<std::underlying_type_t<E>>(value);
    if (index >= 0 && static_cast<size_t>(index) < names.size())
        return std::string(names[static_cast<size_t>(index)]);
    return std::to_string(index);
}

}  // namespace game::core
