#include "engine/audio/ogg_vorbis_decoder.h"

#include <array>
#include <cstdint>
#include <cstring>
#include <string>
#include <utility>

#include <fmt/format.h>

#include "engine/audio/vorbis_stream_decoder.h"

namespace engine::audio {
namespace {

// The page checksum of the Ogg format: CRC-32, polynomial 0x04C11DB7, no reflection, computed with
// the checksum field taken as zero.
constexpr std::array<std::uint32_t, 256> kCrcTable = [] {
    std::array<std::uint32_t, 256> table{};
    for (std::uint32_t i = 0; i < 256; ++i) {
        std::uint32_t r = i << 24;
        for (int bit = 0; bit < 8; ++bit) r = (r & 0x80000000u) ? (r << 1) ^ 0x04C11DB7u : r << 1;
        table[i] = r;
    }
    return table;
}();

std::uint32_t pageChecksum(std::span<const std::byte> page) {
    constexpr std::size_t kChecksumAt = 22;
    std::uint32_t crc = 0;
    for (std::size_t i = 0; i < page.size(); ++i) {
        const auto byte =
            (i >= kChecksumAt && i < kChecksumAt + 4) ? 0u : std::to_integer<std::uint32_t>(page[i]);
        crc = (crc << 8) ^ kCrcTable[((crc >> 24) ^ byte) & 0xFF];
    }
    return crc;
}

std::uint32_t storedChecksum(std::span<const std::byte> page) {
    std::uint32_t crc = 0;
    for (int i = 3; i >= 0; --i)
        crc = crc << 8 | std::to_integer<std::uint32_t>(page[22 + static_cast<std::size_t>(i)]);
    return crc;
}

// A decoder skips a damaged page and plays on, and a file cut at a page boundary looks complete to
// it; either way the sound would come out shorter without a word. So every page must be whole
// and pass its checksum, and the last one must close the stream.
std::string checkPages(std::span<const std::byte> bytes) {
    constexpr std::size_t kPageHeader = 27;
    constexpr unsigned kEndOfStream = 0x04;
    std::size_t at = 0;
    unsigned lastFlags = 0;
    for (int index = 0; at < bytes.size(); ++index) {
        const auto rest = bytes.subspan(at);
        if (rest.size() < kPageHeader || std::memcmp(rest.data(), "OggS", 4) != 0 ||
            rest.size() < kPageHeader + std::to_integer<std::size_t>(rest[26])) {
            return fmt::format("truncated or damaged at Ogg page {}", index);
        }
        const std::size_t segments = std::to_integer<std::size_t>(rest[26]);
        std::size_t pageSize = kPageHeader + segments;
        for (std::size_t i = 0; i < segments; ++i)
            pageSize += std::to_integer<std::size_t>(rest[kPageHeader + i]);
        if (rest.size() < pageSize) return fmt::format("truncated in Ogg page {}", index);
        const auto page = rest.first(pageSize);
        if (pageChecksum(page) != storedChecksum(page)) return fmt::format("damaged Ogg page {}", index);
        lastFlags = std::to_integer<unsigned>(page[5]);
        at += pageSize;
    }
    if ((lastFlags & kEndOfStream) == 0) return "truncated: the stream has no end page";
    return {};
}

}  // namespace

bool looksLikeOgg(std::span<const std::byte> bytes) {
    return bytes.size() >= 4 && std::memcmp(bytes.data(), "OggS", 4) == 0;
}

DecodeResult decodeOggVorbis(std::span<const std::byte> bytes) {
    if (!looksLikeOgg(bytes)) return DecodeResult::failure("not an Ogg file");
    if (auto why = checkPages(bytes); !why.empty()) return DecodeResult::failure(std::move(why));
    return decodeVorbisStream(bytes);
}

}  // namespace engine::audio
