/*
 * Turns an in-memory Ogg Vorbis stream into 16-bit PCM. The page headers are walked first to
 * refuse a chain, then stb_vorbis opens the same bytes and is drained block by block into one
 * vector. Only after the last block is the error code read, so samples already gathered are
 * dropped when the stream turns out to be corrupt.
 */
#include "engine/audio/stb_vorbis/stb_vorbis_decoder.h"

#define STB_VORBIS_HEADER_ONLY
#include <stb_vorbis.h>

#include <climits>
#include <cstdint>
#include <memory>
#include <utility>

#include <fmt/format.h>

namespace engine::audio {
namespace {

const char* describe(int code) {
    switch (code) {
        case VORBIS_outofmem:
            return "out of memory";
        case VORBIS_feature_not_supported:
            return "unsupported Vorbis feature";
        case VORBIS_too_many_channels:
            return "too many channels";
        case VORBIS_unexpected_eof:
            return "truncated stream";
        case VORBIS_invalid_setup:
        case VORBIS_bad_packet_type:
        case VORBIS_invalid_first_page:
            return "bad Vorbis header";
        case VORBIS_missing_capture_pattern:
            return "not Vorbis data";
        default:
            return "corrupt stream";
    }
}

// stb_vorbis ends at the first stream's end: a chain would come out shorter without a word.
int streamCount(std::span<const std::byte> bytes) {
    constexpr std::size_t kPageHeader = 27;
    constexpr unsigned kBeginningOfStream = 0x02;
    int streams = 0;
    // Hops from page to page by computed size without looking for the capture pattern, so it
    // relies on the input starting at a page and on pages following each other without gaps.
    for (std::size_t at = 0; at + kPageHeader <= bytes.size();) {
        const auto page = bytes.subspan(at);
        const std::size_t segments = std::to_integer<std::size_t>(page[26]);
        // The segment table has to be complete before its entries are read below; a page cut off
        // here ends the count.
        if (page.size() < kPageHeader + segments) break;
        // Page size is header, table and payload: two segments of 255 and 10 bytes give 27 + 2 +
        // 265 = 294, where the next page starts.
        std::size_t size = kPageHeader + segments;
        for (std::size_t i = 0; i < segments; ++i)
            size += std::to_integer<std::size_t>(page[kPageHeader + i]);
        if (std::to_integer<unsigned>(page[5]) & kBeginningOfStream) ++streams;
        at += size;
    }
    return streams;
}

// Lets unique_ptr close the stream on every return below, the failures included.
struct Closer {
    void operator()(stb_vorbis* stream) const { stb_vorbis_close(stream); }
};

}  // namespace

DecodeResult decodeWithStbVorbis(std::span<const std::byte> bytes) {
    if (bytes.size() > static_cast<std::size_t>(INT_MAX)) return DecodeResult::failure("file too large");
    if (streamCount(bytes) > 1) return DecodeResult::failure("chained streams are not supported");
    int error = 0;
    std::unique_ptr<stb_vorbis, Closer> stream(
        stb_vorbis_open_memory(reinterpret_cast<const unsigned char*>(bytes.data()),
                               static_cast<int>(bytes.size()), &error, nullptr));
    if (!stream) return DecodeResult::failure(describe(error));
    const stb_vorbis_info info = stb_vorbis_get_info(stream.get());
    if (info.channels != 1 && info.channels != 2)
        return DecodeResult::failure(fmt::format("unsupported channel count {}", info.channels));
    PcmData pcm{static_cast<int>(info.sample_rate), info.channels, {}};
    if (const unsigned total = stb_vorbis_stream_length_in_samples(stream.get()); total > 0)
        pcm.samples.reserve(static_cast<std::size_t>(total) * static_cast<std::size_t>(pcm.channels));
    short buffer[8192];
    for (;;) {
        // The buffer size is passed in shorts, the result is in frames: a full stereo block is
        // 4096 frames.
        const int frames = stb_vorbis_get_samples_short_interleaved(stream.get(), pcm.channels, buffer,
                                                                    static_cast<int>(std::size(buffer)));
        if (frames <= 0) break;
        pcm.samples.insert(pcm.samples.end(), buffer, buffer + frames * pcm.channels);
    }
    // Zero frames can mean the end or an error, so the code tells them apart.
    // VORBIS_need_more_data is accepted as an ordinary end.
    if (const int code = stb_vorbis_get_error(stream.get());
        code != VORBIS__no_error && code != VORBIS_need_more_data)
        return DecodeResult::failure(describe(code));
    return {std::move(pcm), {}};
}

}  // namespace engine::audio
