#pragma once
// Decodes a whole Ogg Vorbis file from memory into 16-bit PCM, mono or stereo (libvorbisfile on the
// desktop, stb_vorbis in the browser). A stream that is cut short or damaged is refused rather than
// played up to the damage.
#include <cstddef>
#include <span>

#include "engine/audio/pcm_data.h"

namespace engine::audio {

bool looksLikeOgg(std::span<const std::byte> bytes);
DecodeResult decodeOggVorbis(std::span<const std::byte> bytes);

}  // namespace engine::audio
