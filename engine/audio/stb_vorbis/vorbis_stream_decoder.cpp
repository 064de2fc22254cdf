/*
 * Hands the whole stream to the stb_vorbis decoder and returns its answer unchanged.
 */
#include "engine/audio/vorbis_stream_decoder.h"

#include "engine/audio/stb_vorbis/stb_vorbis_decoder.h"

namespace engine::audio {

DecodeResult decodeVorbisStream(std::span<const std::byte> bytes) {
    return decodeWithStbVorbis(bytes);
}

}  // namespace engine::audio
