/*
 * Gives a small enum its names through an EnumNames specialisation, then checks the way from value
 * to name and back, including values and texts that match no member.
 */
#include "engine/core/enum_names.h"

#include <gtest/gtest.h>

#include <array>
#include <string_view>

namespace enum_names_test {

enum class Shade { Light, Dark, Gone };

}  // namespace enum_names_test

template <>
struct engine::core::EnumNames<enum_names_test::Shade> {
    static constexpr bool known = true;
    static constexpr auto last = enum_names_test::Shade::Gone;
    // A name's position equals its member's value, so Dark, which is 1, comes second. A new member
    // needs a name here, a larger array and, if it is the last, a new last.
    static constexpr std::array<std::string_view, 3> names() { return {"Light", "Dark", "Gone"}; }
};

namespace {

using engine::core::enumFromName;
using engine::core::enumName;
using enum_names_test::Shade;

TEST(EnumNames, EveryMemberGoesToItsNameAndBack) {
    for (Shade shade : {Shade::Light, Shade::Dark, Shade::Gone})
        EXPECT_EQ(enumFromName<Shade>(enumName(shade)), shade) << enumName(shade);
    EXPECT_EQ(enumName(Shade::Dark), "Dark");
}

// Numbers go one way only: 7 is written as "7", but "1" does not read back as Dark.
TEST(EnumNames, AValueWithoutAMemberReadsAsItsNumberAndNoOtherTextNamesAMember) {
    EXPECT_EQ(enumName(static_cast<Shade>(7)), "7");
    EXPECT_EQ(enumName(static_cast<Shade>(-1)), "-1");
    for (std::string_view text : {"", "dark", "Dark ", "1", "LightDark"})
        EXPECT_FALSE(enumFromName<Shade>(text).has_value()) << text;
}

}  // namespace
