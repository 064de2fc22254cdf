/*
 * Computes the MD5 digest of a byte string as 32 lowercase hex digits. md5Hex feeds the full
 * 64-byte blocks straight from the input, then one or two padded blocks from a local buffer.
 * addBlock folds each into the same four-word state, so blocks must go in input order.
 */
#include "engine/net/md5.h"

#include <array>
#include <cstddef>
#include <cstdint>

namespace engine::net {

namespace {

// Left rotations of each round and sine-derived constants of each step of RFC 1321, section 3.4.
constexpr std::uint32_t kShift[4][4] = {{7, 12, 17, 22}, {5, 9, 14, 20}, {4, 11, 16, 23}, {6, 10, 15, 21}};

constexpr std::array<std::uint32_t, 64> kSine = {
    0xd76aa478, 0xe8c7b756, 0x242070db, 0xc1bdceee, 0xf57c0faf, 0x4787c62a, 0xa8304613, 0xfd469501,
    0x698098d8, 0x8b44f7af, 0xffff5bb1, 0x895cd7be, 0x6b901122, 0xfd987193, 0xa679438e, 0x49b40821,
    0xf61e2562, 0xc040b340, 0x265e5a51, 0xe9b6c7aa, 0xd62f105d, 0x02441453, 0xd8a1e681, 0xe7d3fbc8,
    0x21e1cde6, 0xc33707d6, 0xf4d50d87, 0x455a14ed, 0xa9e3e905, 0xfcefa3f8, 0x676f02d9, 0x8d2a4c8a,
    0xfffa3942, 0x8771f681, 0x6d9d6122, 0xfde5380c, 0xa4beea44, 0x4bdecfa9, 0xf6bb4b60, 0xbebfbc70,
    0x289b7ec6, 0xeaa127fa, 0xd4ef3085, 0x04881d05, 0xd9d4d039, 0xe6db99e5, 0x1fa27cf8, 0xc4ac5665,
    0xf4292244, 0x432aff97, 0xab9423a7, 0xfc93a039, 0x655b59c3, 0x8f0ccc92, 0xffeff47d, 0x85845dd1,
    0x6fa87e4f, 0xfe2ce6e0, 0xa3014314, 0x4e0811a1, 0xf7537e82, 0xbd3af235, 0x2ad7d2bb, 0xeb86d391,
};

// bits must be 1 to 31, since a shift by 32 is undefined; kShift stays within 4 to 23. Rotating
// 0x80000001 by 4 gives 0x00000018.
constexpr std::uint32_t rotateLeft(std::uint32_t value, std::uint32_t bits) {
    return (value << bits) | (value >> (32 - bits));
}

// One 64-byte block into the running state; words are little-endian whatever the machine's order.
void addBlock(std::array<std::uint32_t, 4>& state, const unsigned char* block) {
    std::array<std::uint32_t, 16> words{};
    for (std::size_t i = 0; i < 16; ++i) {
        // Each byte is widened before its shift, as a plain int could overflow at 24. Bytes 01 02
        // 03 04 become 0x04030201.
        words[i] = std::uint32_t{block[4 * i]} | std::uint32_t{block[4 * i + 1]} << 8 |
                   std::uint32_t{block[4 * i + 2]} << 16 | std::uint32_t{block[4 * i + 3]} << 24;
    }
    std::uint32_t a = state[0], b = state[1], c = state[2], d = state[3];
    for (std::uint32_t step = 0; step < 64; ++step) {
        std::uint32_t mixed = 0;
        std::uint32_t word = 0;
        switch (step / 16) {
            case 0:
                mixed = (b & c) | (~b & d);
                word = step;
                break;
            case 1:
                mixed = (d & b) | (~d & c);
                // Multiples of 16 vanish in the remainder, so the full step number serves: steps
                // 16, 17, 18 take words 1, 6, 11. The factors 5, 3 and 7 are odd, so each round
                // uses every word once.
                word = (5 * step + 1) % 16;
                break;
            case 2:
                mixed = b ^ c ^ d;
                word = (3 * step + 5) % 16;
                break;
            default:
                mixed = c ^ (b | ~d);
                word = (7 * step) % 16;
                break;
        }
        // Needs all four old values, so it is worked out before they shift along.
        const std::uint32_t next =
            b + rotateLeft(a + mixed + kSine[step] + words[word], kShift[step / 16][step % 4]);
        a = d;
        d = c;
        c = b;
        b = next;
    }
    // The sums wrap modulo 2^32, as the algorithm requires.
    state[0] += a;
    state[1] += b;
    state[2] += c;
    state[3] += d;
}

}  // namespace

std::string md5Hex(std::string_view bytes) {
    std::array<std::uint32_t, 4> state = {0x67452301, 0xefcdab89, 0x98badcfe, 0x10325476};
    const auto* data = reinterpret_cast<const unsigned char*>(bytes.data());
    const std::size_t whole = bytes.size() / 64 * 64;
    for (std::size_t offset = 0; offset < whole; offset += 64) addBlock(state, data + offset);

    // The tail, the 0x80 marker, zeros to 56 bytes of a block, then the length in bits (little-endian):
    // one block, or two when the tail leaves fewer than 8 bytes for the length.
    std::array<unsigned char, 128> tail{};
    // From 0 to 63, so the marker always fits in the first block. Empty input gives 0 and no input
    // byte is read.
    const std::size_t rest = bytes.size() - whole;
    for (std::size_t i = 0; i < rest; ++i) tail[i] = data[whole + i];
    tail[rest] = 0x80;
    // With 55 bytes left the marker sits at 55 and the length fills 56 to 63. With 56 the marker
    // takes the length's place, so a second block is needed.
    const std::size_t tailLength = rest < 56 ? 64 : 128;
    // Widened before the multiplication so a 32-bit size cannot overflow.
    const std::uint64_t bits = static_cast<std::uint64_t>(bytes.size()) * 8;
    for (std::size_t i = 0; i < 8; ++i)
        tail[tailLength - 8 + i] = static_cast<unsigned char>(bits >> (8 * i));
    for (std::size_t offset = 0; offset < tailLength; offset += 64) addBlock(state, tail.data() + offset);

    static constexpr char kHex[] = "0123456789abcdef";
    std::string hex(32, '0');
    for (std::size_t i = 0; i < 16; ++i) {
        // Takes each word's lowest byte first: 0x67452301 would print as 01234567.
        const auto byte = static_cast<unsigned char>(state[i / 4] >> (8 * (i % 4)));
        hex[2 * i] = kHex[byte >> 4];
        hex[2 * i + 1] = kHex[byte & 0x0F];
    }
    return hex;
}

}  // namespace engine::net
