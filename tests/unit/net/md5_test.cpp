#include "engine/net/md5.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(Md5, MatchesTheRfc1321TestSuite) {
    const std::pair<std::string, std::string> cases[] = {
        {"", "d41d8cd98f00b204e9800998ecf8427e"},
        {"a", "0cc175b9c0f1b6a831c399e269772661"},
        {"abc", "900150983cd24fb0d6963f7d28e17f72"},
        {"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
        {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
         "57edf4a22be3c955ac49da2e2107b67a"},
    };
    for (const auto& [in, out] : cases) EXPECT_EQ(engine::net::md5Hex(in), out) << in;
}

TEST(Md5, AlwaysThirtyTwoLowerCaseHexDigits) {
    for (const std::string& input : {std::string(), std::string("中文"), std::string(1 << 16, '\xff'),
                                     std::string("\0", 1), std::string("A")}) {
        const std::string digest = engine::net::md5Hex(input);
        ASSERT_EQ(digest.size(), 32u);
        for (char c : digest) EXPECT_TRUE((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f')) << digest;
    }
}

}  // namespace
