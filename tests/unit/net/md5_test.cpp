/*
 * Checks md5Hex against fixed digests and then against OpenSSL on generated input. The random
 * generators start from constant seeds, so a failure at some length comes back on the next run
 * with the same library. Lengths around the 64-byte block get the most attention, since that is
 * where the padding changes shape.
 */
#include "engine/net/md5.h"

#include <gtest/gtest.h>
#include <openssl/evp.h>

#include <cstddef>
#include <random>
#include <string>

namespace {

// The digest by OpenSSL, as an independent reference for inputs the published vectors do not cover.
std::string referenceMd5Hex(const std::string& bytes) {
    // Room for the longest digest OpenSSL has; the call reports how much of it was filled, which
    // is 16 bytes for MD5.
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    // On failure the text returned cannot equal 32 hex digits, so the comparison fails instead of
    // passing unnoticed.
    if (EVP_Digest(bytes.data(), bytes.size(), digest, &length, EVP_md5(), nullptr) != 1)
        return "openssl failed";
    static constexpr char kHex[] = "0123456789abcdef";
    std::string hex;
    for (unsigned int i = 0; i < length; ++i) {
        // High half first: the byte 0xd4 becomes d and then 4.
        hex += kHex[digest[i] >> 4];
        hex += kHex[digest[i] & 0x0F];
    }
    return hex;
}

std::string randomBytes(std::mt19937& random, std::size_t length) {
    // Draws int because the standard does not allow character types for this distribution; each
    // value is narrowed afterwards.
    std::uniform_int_distribution<int> byte(0, 255);
    std::string bytes(length, '\0');
    for (char& c : bytes) c = static_cast<char>(byte(random));
    return bytes;
}

TEST(Md5, MatchesTheRfc1321TestSuite) {
    const std::pair<std::string, std::string> cases[] = {
        {"", "d41d8cd98f00b204e9800998ecf8427e"},
        {"a", "0cc175b9c0f1b6a831c399e269772661"},
        {"abc", "900150983cd24fb0d6963f7d28e17f72"},
        {"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
        {"abcdefghijklmnopqrstuvwxyz", "c3fcd3d76192e4007dfb496cca67e13b"},
        {"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789",
         "d174ab98d277d9f5a5611c2c9f419d9f"},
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

// Padding takes one block or two depending on the tail's length: the lengths around a block's
// end are where a portable digest goes wrong, so every length up to 1000 bytes is compared.
TEST(Md5, MatchesOpenSslOnRandomInputsOfEveryLength) {
    std::mt19937 random(20261224);
    for (std::size_t length = 0; length <= 1000; ++length) {
        const std::string input = randomBytes(random, length);
        ASSERT_EQ(engine::net::md5Hex(input), referenceMd5Hex(input)) << "length " << length;
    }
}

TEST(Md5, MatchesOpenSslAtBlockBoundariesAndOnLargeInputs) {
    std::mt19937 random(7);
    // Padding adds one marker byte and eight length bytes. A tail of 55 still fits, as 55 + 1 + 8
    // = 64, while 56 needs another block; 119 and 120 repeat this one block further on.
    for (std::size_t length : {55u, 56u, 63u, 64u, 65u, 119u, 120u, 127u, 128u, 129u, 4096u, 1u << 20}) {
        for (int round = 0; round < 8; ++round) {
            const std::string input = randomBytes(random, length);
            ASSERT_EQ(engine::net::md5Hex(input), referenceMd5Hex(input)) << "length " << length;
        }
    }
    // Where char is signed these bytes are negative, so a digest that widened them without going
    // through unsigned char would differ here.
    const std::string highBytes(1000, '\xff');
    EXPECT_EQ(engine::net::md5Hex(highBytes), referenceMd5Hex(highBytes));
}

}  // namespace
