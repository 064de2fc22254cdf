/*
 * Compares whole strings from formEscape and encodeForm, so a stray separator, a lower-case hex
 * digit or a field out of place fails a test.
 */
#include "engine/net/form_encoding.h"

#include <gtest/gtest.h>

namespace {

using engine::net::encodeForm;
using engine::net::formEscape;

TEST(FormEncoding, EscapesEverythingButUnreservedCharacters) {
    const std::pair<std::string, std::string> cases[] = {
        {"abcXYZ019-._~", "abcXYZ019-._~"},
        {"a b", "a+b"},
        {"a&b=c", "a%26b%3Dc"},
        {"+%", "%2B%25"},
        {"中", "%E4%B8%AD"},
        {std::string("\0\n", 2), "%00%0A"},
        {"", ""},
    };
    for (const auto& [in, out] : cases) EXPECT_EQ(formEscape(in), out) << in;
}

TEST(FormEncoding, KeepsTheFieldsInTheOrderGiven) {
    EXPECT_EQ(encodeForm({{"gameid", "123"}, {"ac", "readgameversion"}, {"ts", "17"}, {"token", "ab"}}),
              "gameid=123&ac=readgameversion&ts=17&token=ab");
    // The empty value keeps its equals sign, and z stays ahead of a because the pairs are not
    // sorted.
    EXPECT_EQ(encodeForm({{"z", "1"}, {"a", ""}}), "z=1&a=");
    EXPECT_EQ(encodeForm({}), "");
}

}  // namespace
