/*
 * Decodes an Ogg Vorbis file held in memory by giving libvorbisfile read, seek and tell callbacks
 * over a byte span. The callbacks share one MemoryReader and its position. decodeWithLibvorbis
 * opens the stream, checks its channel count, then appends decoded chunks until the end or an
 * error. After an error the samples gathered so far are dropped, so the caller gets either samples
 * or a reason.
 */
#include "engine/audio/libvorbis/libvorbis_decoder.h"

#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <utility>

#include <fmt/format.h>

namespace engine::audio {
namespace {

// libvorbisfile reads through these callbacks, so the file never has to touch the disk twice.
struct MemoryReader {
    std::span<const std::byte> bytes;
    // Stays between 0 and bytes.size(), which keeps the subtraction in readMemory from wrapping.
    std::size_t at = 0;
};

std::size_t readMemory(void* out, std::size_t size, std::size_t count, void* source) {
    auto& r = *static_cast<MemoryReader*>(source);
    if (size == 0) return 0;
    // Whole items only, as with fread: 10 bytes left, size 4 and count 3 give 2 items and leave 2
    // bytes unread.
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
    // The end itself is a valid target, as libvorbisfile seeks there to learn the length; a
    // refused seek leaves the position unchanged.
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

}  // namespace

DecodeResult decodeWithLibvorbis(std::span<const std::byte> bytes) {
    MemoryReader reader{bytes};
    OggVorbis_File file;
    // No close callback: the reader is a local and the bytes are the caller's, so ov_clear has
    // nothing to close.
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
        // Only saves reallocations; a negative total is an error code, and the vector then grows
        // as chunks arrive.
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
            // Looks up the link this chunk came from before appending it, so samples of another
            // rate or layout never join the rest.
            const vorbis_info* now = ov_info(&file, section);
            if (now->channels != pcm.channels || now->rate != pcm.sampleRate) {
                result.error = "chained streams change format";
                break;
            }
            // ov_read counts bytes over all channels: 8192 bytes are 4096 samples, or 2048 stereo
            // frames.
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
