#pragma once
// Ogg Vorbis through stb_vorbis, for targets without libvorbis (the browser): 16-bit PCM, mono or
// stereo, the same samples as libvorbisfile's to within one unit. It decodes one stream: a chain of
// streams is refused.
#include <cstddef>
#include <span>

#include "engine/audio/pcm_data.h"

namespace engine::audio {

DecodeResult decodeWithStbVorbis(std::span<const std::byte> bytes);

}  // namespace engine::audio
