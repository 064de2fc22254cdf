/*
 * Checks the text format of the id file: Read splits the text into lines and takes the id from
 * them, and Content builds the text that Read turns back into the same id.
 */
#include "src/platform/ravo_txt.h"

#include <gtest/gtest.h>

namespace {

using game::platform::RavoTxt;

TEST(RavoTxt, TheLastLineThatBeginsWithUtidWinsWithEveryUtidRemoved) {
    // No matching line gives nullopt, while a bare utid: gives an empty id.
    const std::pair<const char*, std::optional<std::string>> cases[] = {
        {"x\nutid:42", "42"},   {"utid:utid:7", "7"}, {"utid:1\r\nutid:2\rutid:3", "3"},
        {"utid:5\nnoise", "5"}, {"utid:9utid:", "9"}, {" utid:4", std::nullopt},
        {"x", std::nullopt},    {"utid:", ""},
    };
    for (const auto& [content, id] : cases) EXPECT_EQ(RavoTxt::Read(content).id, id) << content;
}

TEST(RavoTxt, SplitsLinesAsTheFileReaderDoes) {
    EXPECT_EQ(RavoTxt::Read("a\r\nb\nc\rd").lines, (std::vector<std::string>{"a", "b", "c", "d"}));
    // A final line end adds no empty line after it.
    EXPECT_EQ(RavoTxt::Read("a\n").lines, (std::vector<std::string>{"a"}));
    EXPECT_EQ(RavoTxt::Read("\n").lines, (std::vector<std::string>{""}));
    EXPECT_TRUE(RavoTxt::Read("").lines.empty());
}

TEST(RavoTxt, ContentIsUtidAndTheIdWithoutALineEnd) {
    EXPECT_EQ(RavoTxt::Content("42"), "utid:42");
    EXPECT_EQ(RavoTxt::Read(RavoTxt::Content("1700000000000")).id, "1700000000000");
}

}  // namespace
