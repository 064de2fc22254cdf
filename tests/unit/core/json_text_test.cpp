/*
 * Gives parseJson text that is deep, full of brackets or cut off, and gives quoteValue values
 * short and long. parseJson answers with either the value or a text that says why there is none,
 * so the tests check which one they hold before reading it.
 */
#include "engine/core/json_text.h"

#include <gtest/gtest.h>

#include "engine/core/field_codec.h"

namespace {

// Builds empty brackets inside each other: nested(2) is "[[]]".
std::string nested(int depth, char open = '[', char close = ']') {
    return std::string(static_cast<size_t>(depth), open) + std::string(static_cast<size_t>(depth), close);
}

TEST(JsonText, RefusesNestingPastTheLimitWithoutRecursing) {
    // The second text puts 300 arrays inside two objects, so the limit applies below the top level
    // too.
    for (const std::string& deep : {nested(50000), "{\"fields\": {\"v\": " + nested(300) + "}}"}) {
        auto parsed = engine::core::parseJson(deep);
        ASSERT_TRUE(std::holds_alternative<std::string>(parsed));
        EXPECT_EQ(std::get<std::string>(parsed), "nests deeper than 256 levels");
    }
}

TEST(JsonText, BracketsInTextDoNotCount) {
    // 256 arrays inside the outer object make 257 levels, exactly the limit passed below. The
    // brackets in a and b are text; taking the escaped quote in b for the end of the string would
    // count three more.
    const std::string text =
        "{\"a\": \"" + nested(400) + "\", \"b\": \"\\\"[[[\", \"c\": " + nested(256) + "}";
    auto parsed = engine::core::parseJson(text, 257);
    ASSERT_TRUE(std::holds_alternative<nlohmann::json>(parsed)) << std::get<std::string>(parsed);
    EXPECT_EQ(std::get<nlohmann::json>(parsed)["a"], nested(400));
}

TEST(JsonText, MalformedTextSaysWhy) {
    auto parsed = engine::core::parseJson("{\"a\": ");
    ASSERT_TRUE(std::holds_alternative<std::string>(parsed));
    EXPECT_NE(std::get<std::string>(parsed).find("parse error"), std::string::npos);
}

TEST(JsonText, AQuotedValueIsAShortPrefix) {
    const nlohmann::json big = std::string(100000, 'x');
    const std::string quoted = engine::core::quoteValue(big);
    EXPECT_LE(quoted.size(), 84u);
    EXPECT_EQ(quoted.rfind("\"xxx", 0), 0u);
    EXPECT_EQ(engine::core::quoteValue(nlohmann::json{1, 2}), "[1,2]");
    // A cut never splits a character.
    const std::string cjk = engine::core::quoteValue(nlohmann::json(std::string(90, 'a') + "中文中文"));
    // The ellipsis takes three bytes in UTF-8, so the last three bytes are compared.
    EXPECT_EQ(cjk.substr(cjk.size() - 3), "…");
}

}  // namespace
