/*
 * Repairs each input with validUtf8 and holds the result against isValidUtf8. An input counts as
 * valid exactly when the repair leaves it unchanged, and repaired text must itself be valid.
 */
#include "engine/base/valid_utf8.h"

#include <gtest/gtest.h>

namespace {

struct Utf8Case {
    const char* name;
    std::string in;
    std::string out;
};

class ValidUtf8 : public testing::TestWithParam<Utf8Case> {};

TEST_P(ValidUtf8, ReplacesEachBadByteAndKeepsTheRest) {
    EXPECT_EQ(engine::base::validUtf8(GetParam().in), GetParam().out);
    EXPECT_EQ(engine::base::isValidUtf8(GetParam().in), GetParam().in == GetParam().out);
    EXPECT_TRUE(engine::base::isValidUtf8(engine::base::validUtf8(GetParam().in)));
}

// U+FFFD, the replacement character, as its three UTF-8 bytes.
const std::string kR = "\xEF\xBF\xBD";

// Each bad byte gets its own replacement, not each bad sequence: the two bytes of an unfinished
// character after "ok" give two. The literal with FF is split because b would be read as another
// hex digit, and NulKept passes a length because a plain literal would end at the NUL.
INSTANTIATE_TEST_SUITE_P(
    Cases, ValidUtf8,
    testing::Values(Utf8Case{"Ascii", "max_level", "max_level"},
                    Utf8Case{"CjkAndEmoji", "\xE4\xB8\xAD \xF0\x9F\x8E\x89", "\xE4\xB8\xAD \xF0\x9F\x8E\x89"},
                    Utf8Case{"LoneFF",
                             "a\xFF"
                             "b",
                             "a" + kR + "b"},
                    Utf8Case{"Latin1FolderName", "/tmp/caf\xE9/x", "/tmp/caf" + kR + "/x"},
                    Utf8Case{"TruncatedAtEnd", "ok\xE4\xB8", "ok" + kR + kR},
                    Utf8Case{"Overlong", "\xC0\xAF", kR + kR},
                    Utf8Case{"Surrogate", "\xED\xA0\x80", kR + kR + kR},
                    Utf8Case{"AboveUnicode", "\xF4\x90\x80\x80", kR + kR + kR + kR},
                    Utf8Case{"NulKept", std::string("a\0b", 3), std::string("a\0b", 3)}),
    [](const testing::TestParamInfo<Utf8Case>& c) { return std::string(c.param.name); });

}  // namespace
