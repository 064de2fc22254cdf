// Emscripten's OpenAL (Web Audio underneath) reads no configuration file and no environment, and
// there is no ALSA to quieten: nothing to set up around the first OpenAL call.
#include "engine/audio/openal/openal_config.h"

namespace engine::audio {

OpenAlConfig::OpenAlConfig(const AudioSettings&) {}

OpenAlConfig::~OpenAlConfig() = default;

}  // namespace engine::audio
