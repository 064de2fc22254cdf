#pragma once
// Enumerations as text: a member's name, and the member a name stands for. Settings keys, language
// keys, log lines and scene data all go through here. An enumeration takes part by specialising
// EnumNames<E> with its member names in value order from 0 and its last member; the first conversion
// checks at compile time that there is one distinct name per member, so a member added without its
// name (or a name without its member) does not build.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

namespace engine::core {

// Specialise as: known = true; names() → std::array<std::string_view, N>; last = the last member.
template <class E>
struct EnumNames {
    static constexpr bool known = false;
};

template <class E>
concept NamedEnum = std::is_enum_v<E> && EnumNames<E>::known;

namespace detail {

template <class E>
constexpr bool hasOneNamePerMember() {
    constexpr auto names = EnumNames<E>::names();
    if (names.size() != static_cast<std::size_t>(EnumNames<E>::last) + 1) return false;
    for (std::size_t i = 0; i < names.size(); ++i)
        for (std::size_t j = i + 1; j < names.size(); ++j)
            if (names[i] == names[j]) return false;
    return true;
}

}  // namespace detail

// The member's name; a value without a member (a cast from an out-of-range number) reads as its
// decimal number.
template <NamedEnum E>
std::string enumName(E value) {
    static_assert(detail::hasOneNamePerMember<E>(), "EnumNames<E> lists one distinct name per member");
    constexpr auto names = EnumNames<E>::names();
    const auto index = static_cast<std::underlying_type_t<E>>(value);
    if (index >= 0 && static_cast<std::size_t>(index) < names.size())
        return std::string(names[static_cast<std::size_t>(index)]);
    return std::to_string(index);
}

// The member named `name` exactly; none for any other text.
template <NamedEnum E>
std::optional<E> enumFromName(std::string_view name) {
    static_assert(detail::hasOneNamePerMember<E>(), "EnumNames<E> lists one distinct name per member");
    constexpr auto names = EnumNames<E>::names();
    for (std::size_t i = 0; i < names.size(); ++i)
        if (names[i] == name) return static_cast<E>(i);
    return std::nullopt;
}

}  // namespace engine::core
