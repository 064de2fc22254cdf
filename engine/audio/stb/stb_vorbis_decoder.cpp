// Ogg Vorbis on stb_vorbis, where libvorbis is not there (the WebAssembly build). Interleaved 16-bit
// samples, as the desktop's decoder gives.
#include <cstring>
#include <limits>

#include <fmt/format.h>

#include "engine/audio/ogg_vorbis_decoder.h"

#define STB_VORBIS_NO_STDIO
#define STB_VORBIS_NO_PUSHDATA_API
#include <stb/stb_vorbis.h>

namespace engine::audio {

bool looksLikeOgg(std::span<const std::byte> bytes) {
    return bytes.size() >= 4 && std::memcmp(bytes.data(), "OggS", 4) == 0;
}

// Checks the tag and the size, opens the bytes in place, then copies out blocks until stb_vorbis
// gives no more frames. The bytes need to live only as long as the call.
DecodeResult decodeOggVorbis(std::span<const std::byte> bytes) {
    if (!looksLikeOgg(bytes)) return DecodeResult::failure("not an Ogg file");
    // stb_vorbis takes the length as an int, so a larger buffer is refused before the cast below.
    if (bytes.size() > static_cast<std::size_t>(std::numeric_limits<int>::max()))
        return DecodeResult::failure("too long");
    int error = 0;
    stb_vorbis* file = stb_vorbis_open_memory(reinterpret_cast<const unsigned char*>(bytes.data()),
                                              static_cast<int>(bytes.size()), &error, nullptr);
    if (!file) return DecodeResult::failure(fmt::format("not Vorbis data (stb_vorbis error {})", error));
    const stb_vorbis_info info = stb_vorbis_get_info(file);
    PcmData pcm{static_cast<int>(info.sample_rate), info.channels, {}};
    // The handle is a raw pointer, so each way out after the open has to close it.
    if (pcm.channels != 1 && pcm.channels != 2) {
        stb_vorbis_close(file);
        return DecodeResult::failure(fmt::format("unsupported channel count {}", pcm.channels));
    }
    short buffer[4096];
    for (;;) {
        // The last argument counts shorts but the result counts frames per channel: stereo gets at
        // most 2048 frames a call, which is 2048 * 2 = 4096 shorts to append.
        const int frames = stb_vorbis_get_samples_short_interleaved(file, pcm.channels, buffer, 4096);
        if (frames <= 0) break;
        pcm.samples.insert(pcm.samples.end(), buffer, buffer + frames * pcm.channels);
    }
    stb_vorbis_close(file);
    if (pcm.samples.empty()) return DecodeResult::failure("no samples");
    return {std::move(pcm), {}};
}

}  // namespace engine::audio
