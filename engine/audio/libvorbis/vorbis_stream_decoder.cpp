/*
 * Serves the general Vorbis stream decoding call by passing it to libvorbisfile.
 */
#include "engine/audio/vorbis_stream_decoder.h"

#include "engine/audio/libvorbis/libvorbis_decoder.h"

namespace engine::audio {

DecodeResult decodeVorbisStream(std::span<const std::byte> bytes) {
    return decodeWithLibvorbis(bytes);
}

}  // namespace engine::audio
