#pragma once
// The decoder back-end the target links (audio/libvorbis/ or audio/stb_vorbis/): decodes a whole
// Ogg Vorbis stream whose pages were all found whole and undamaged.
#include <cstddef>
#include <span>

#include "engine/audio/pcm_data.h"

namespace engine::audio {

DecodeResult decodeVorbisStream(std::span<const std::byte> bytes);

}  // namespace engine::audio
