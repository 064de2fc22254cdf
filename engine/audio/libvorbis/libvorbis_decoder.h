#pragma once
// Ogg Vorbis through libvorbisfile, the desktop's decoder: 16-bit PCM, mono or stereo; a chain of
// streams plays whole when every link has the same format.
#include <cstddef>
#include <span>

#include "engine/audio/pcm_data.h"

namespace engine::audio {

DecodeResult decodeWithLibvorbis(std::span<const std::byte> bytes);

}  // namespace engine::audio
