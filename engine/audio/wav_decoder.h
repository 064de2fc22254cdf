#pragma once
// Reads RIFF/WAVE sound: integer PCM of 8 or 16 bits and 32-bit float, mono or stereo, also in the
// extensible header form. Damaged files (short chunks, missing parts) are refused, never guessed at.
#include <cstddef>
#include <span>

#include "engine/audio/pcm_data.h"

namespace engine::audio {

bool looksLikeWav(std::span<const std::byte> bytes);
DecodeResult decodeWav(std::span<const std::byte> bytes);

}  // namespace engine::audio
