#include "engine/audio/ogg_vorbis_decoder.h"

#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <utility>

#include <fmt/format.h>

namespace engine::audio {
namespace {

// libvorbisfile reads through these callbacks, so the file never has to touch the disk twice.
struct MemoryReader {
    std::span<const std::byte> bytes;
    std::size_t at = 0;
};

std::size_t readMemory(void* out, std::size_t size, std::size_t count, void* source) {
    auto& r = *static_cast<MemoryReader*>(source);
    if (size == 0) return 0;
    const std::size_t items = std::min(count, (r.bytes.size() - r.at) / size);
    std::memcpy(out, r.bytes.data() + r.at, items * size);
    r.at += items * size;
    return items;
}

int seekMemory(void* source, ogg_int64_t offset, int whence) {
    auto& r = *static_cast<MemoryReader*>(source);
    const auto size = static_cast<ogg_int64_t>(r.bytes.size());
    ogg_int64_t base = 0;
    if (whence == SEEK_CUR) base = static_cast<ogg_int64_t>(r.at);
    if (whence == SEEK_END) base = size;
    const ogg_int64_t target = base + offset;
    if (target < 0 || target > size) return -1;
    r.at = static_cast<std::size_t>(target);
    return 0;
}

long tellMemory(void* source) {
    return static_cast<long>(static_cast<MemoryReader*>(source)->at);
}

const char* describe(long code) {
    switch (code) {
        case OV_ENOTVORBIS:
            return "not Vorbis data";
        case OV_EBADHEADER:
            return "bad Vorbis header";
        case OV_EVERSION:
            return "unsupported Vorbis version";
        case OV_HOLE:
            return "damaged or missing pages";
        case OV_EBADLINK:
            return "damaged stream link";
        case OV_EREAD:
            return "read error";
        default:
            return "corrupt stream";
    }
}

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

// libvorbisfile skips a damaged page and plays on, and a file cut at a page boundary looks complete
// to it; either way the sound would come out shorter without a word. So every page must be whole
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
    MemoryReader reader{bytes};
    OggVorbis_File file;
    const ov_callbacks callbacks{readMemory, seekMemory, nullptr, tellMemory};
    if (const int opened = ov_open_callbacks(&reader, &file, nullptr, 0, callbacks); opened != 0) {
        return DecodeResult::failure(describe(opened));
    }
    const vorbis_info* info = ov_info(&file, -1);
    PcmData pcm{static_cast<int>(info->rate), info->channels, {}};
    DecodeResult result;
    if (pcm.channels != 1 && pcm.channels != 2) {
        result.error = fmt::format("unsupported channel count {}", pcm.channels);
    } else {
        if (const ogg_int64_t total = ov_pcm_total(&file, -1); total > 0) {
            pcm.samples.reserve(static_cast<std::size_t>(total) * static_cast<std::size_t>(pcm.channels));
        }
        char buffer[8192];
        int section = 0;
        for (;;) {
            constexpr int kBigEndian = std::endian::native == std::endian::big ? 1 : 0;
            const long got = ov_read(&file, buffer, sizeof buffer, kBigEndian, 2, 1, &section);
            if (got == 0) break;
            if (got < 0) {
                result.error = describe(got);
                break;
            }
            const vorbis_info* now = ov_info(&file, section);
            if (now->channels != pcm.channels || now->rate != pcm.sampleRate) {
                result.error = "chained streams change format";
                break;
            }
            const std::size_t count = static_cast<std::size_t>(got) / sizeof(std::int16_t);
            const std::size_t old = pcm.samples.size();
            pcm.samples.resize(old + count);
            std::memcpy(pcm.samples.data() + old, buffer, count * sizeof(std::int16_t));
        }
    }
    ov_clear(&file);
    if (result.error.empty()) result.pcm = std::move(pcm);
    return result;
}

}  // namespace engine::audio
