/*
 * Decodes RIFF/WAVE bytes by walking the chunk list once, checking each claimed size against what
 * remains. The format chunk is validated as soon as it is met, while the data chunk is only
 * remembered as a view into the input. Conversion to 16-bit samples waits until the walk is over,
 * so the two chunks may come in either order. Chunks with other tags are skipped, and if a tag
 * repeats, the last one counts.
 */
#include "engine/audio/wav_decoder.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <utility>

#include <fmt/format.h>

namespace engine::audio {
namespace {

constexpr std::uint16_t kFormatPcm = 1;
constexpr std::uint16_t kFormatFloat = 3;
constexpr std::uint16_t kFormatExtensible = 0xFFFE;
constexpr std::size_t kChunkHeaderSize = 8;
constexpr std::size_t kRiffHeaderSize = 12;

// Little-endian whatever the host's order: bytes 44 AC give 0x44 | 0xAC << 8 = 0xAC44 = 44100.
// There is no bounds check, so callers must have made sure of the bytes.
std::uint16_t readU16(std::span<const std::byte> b, std::size_t at) {
    return static_cast<std::uint16_t>(std::to_integer<unsigned>(b[at]) | std::to_integer<unsigned>(b[at + 1])
                                                                             << 8);
}

std::uint32_t readU32(std::span<const std::byte> b, std::size_t at) {
    return static_cast<std::uint32_t>(readU16(b, at)) | static_cast<std::uint32_t>(readU16(b, at + 2)) << 16;
}

// Compares exactly four bytes, so a tag has to be four characters long, with the trailing space in
// "fmt " included. Too short an input is simply no match.
bool hasTag(std::span<const std::byte> b, std::size_t at, std::string_view tag) {
    return b.size() >= at + 4 && std::memcmp(b.data() + at, tag.data(), 4) == 0;
}

struct Format {
    std::uint16_t encoding = 0;  // kFormatPcm or kFormatFloat once the extensible form is unwrapped
    int channels = 0;
    int sampleRate = 0;
    int bitsPerSample = 0;
    int blockAlign = 0;
};

// Answers why the format cannot be played, or an empty text when it can.
std::string readFormat(std::span<const std::byte> chunk, Format& out) {
    if (chunk.size() < 16) return "fmt chunk too short";
    out.encoding = readU16(chunk, 0);
    out.channels = readU16(chunk, 2);
    // Capped before the cast, so a rate above INT32_MAX cannot turn negative.
    out.sampleRate = static_cast<int>(std::min<std::uint32_t>(readU32(chunk, 4), INT32_MAX));
    out.blockAlign = readU16(chunk, 12);
    out.bitsPerSample = readU16(chunk, 14);
    if (out.encoding == kFormatExtensible) {
        // The sub-format GUID starts with the plain format tag.
        if (chunk.size() < 26) return "extensible fmt chunk too short";
        out.encoding = readU16(chunk, 24);
    }
    // Checked after the extensible form is unwrapped, so both header forms pass the same test.
    // convert() relies on it: whatever is neither float nor 16-bit is read there as 8-bit.
    const bool supported =
        (out.encoding == kFormatPcm && (out.bitsPerSample == 8 || out.bitsPerSample == 16)) ||
        (out.encoding == kFormatFloat && out.bitsPerSample == 32);
    if (!supported) {
        return fmt::format("unsupported encoding (format {}, {} bits)", out.encoding, out.bitsPerSample);
    }
    if (out.channels != 1 && out.channels != 2) {
        return fmt::format("unsupported channel count {}", out.channels);
    }
    if (out.sampleRate <= 0) return "sample rate 0";
    // convert() steps through the samples as tightly packed, so padded blocks are refused: 16-bit
    // stereo must have 2 * 16 / 8 = 4 bytes. This also keeps blockAlign above zero for the
    // division there.
    if (out.blockAlign != out.channels * out.bitsPerSample / 8) {
        return fmt::format("block size {} does not match the format", out.blockAlign);
    }
    return {};
}

std::int16_t fromFloat(float v) {
    // Clamping leaves NaN as it is, and lround has no defined result for it, so it becomes silence
    // first.
    if (std::isnan(v)) return 0;
    // Scaling by 32767 keeps both ends in range: 1.0 gives 32767, -1.0 gives -32767, and louder
    // input is clipped to these.
    return static_cast<std::int16_t>(std::lround(std::clamp(v, -1.0f, 1.0f) * 32767.0f));
}

std::vector<std::int16_t> convert(std::span<const std::byte> data, const Format& format) {
    const std::size_t bytesPerSample = static_cast<std::size_t>(format.bitsPerSample / 8);
    // Divides first, so an incomplete block at the end is dropped: 10 bytes of 16-bit stereo make
    // 10 / 4 = 2 blocks, hence 4 samples.
    const std::size_t count =
        data.size() / static_cast<std::size_t>(format.blockAlign) * static_cast<std::size_t>(format.channels);
    std::vector<std::int16_t> samples(count);
    for (std::size_t i = 0; i < count; ++i) {
        const std::size_t at = i * bytesPerSample;
        if (format.encoding == kFormatFloat) {
            // Goes through an integer to get the byte order right, then memcpy carries the bits
            // into the float without breaking aliasing rules.
            const std::uint32_t bits = readU32(data, at);
            float v;
            std::memcpy(&v, &bits, sizeof v);
            samples[i] = fromFloat(v);
        } else if (format.bitsPerSample == 16) {
            samples[i] = static_cast<std::int16_t>(readU16(data, at));
        } else {
            // 8-bit WAV is unsigned with 128 as silence.
            samples[i] = static_cast<std::int16_t>((std::to_integer<int>(data[at]) - 128) * 256);
        }
    }
    return samples;
}

}  // namespace

bool looksLikeWav(std::span<const std::byte> bytes) {
    return hasTag(bytes, 0, "RIFF") && hasTag(bytes, 8, "WAVE");
}

DecodeResult decodeWav(std::span<const std::byte> bytes) {
    if (bytes.size() < kRiffHeaderSize || !looksLikeWav(bytes))
        return DecodeResult::failure("not a RIFF/WAVE file");
    Format format;
    bool haveFormat = false;
    std::span<const std::byte> data;
    bool haveData = false;
    std::size_t at = kRiffHeaderSize;
    while (at + kChunkHeaderSize <= bytes.size()) {
        const std::size_t size = readU32(bytes, at + 4);
        const std::size_t body = at + kChunkHeaderSize;
        // The loop condition keeps body within the input, so this subtraction cannot wrap, whereas
        // body + size could where size_t has 32 bits.
        if (size > bytes.size() - body) {
            return DecodeResult::failure(fmt::format(
                "truncated: chunk '{}' claims {} bytes, {} remain",
                std::string_view(reinterpret_cast<const char*>(&bytes[at]), 4), size, bytes.size() - body));
        }
        const auto chunk = bytes.subspan(body, size);
        if (hasTag(bytes, at, "fmt ")) {
            if (auto why = readFormat(chunk, format); !why.empty())
                return DecodeResult::failure(std::move(why));
            haveFormat = true;
        } else if (hasTag(bytes, at, "data")) {
            data = chunk;
            haveData = true;
        }
        // The pad byte is not part of the size: a body at 44 with size 5 puts the next header at
        // 44 + 5 + 1 = 50. A missing pad byte at the very end just ends the loop.
        at = body + size + (size & 1);  // chunks are padded to an even length
    }
    if (!haveFormat) return DecodeResult::failure("no fmt chunk");
    if (!haveData) return DecodeResult::failure("no data chunk");
    return {PcmData{format.sampleRate, format.channels, convert(data, format)}, {}};
}

}  // namespace engine::audio
