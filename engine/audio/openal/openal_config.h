#pragma once
// OpenAL Soft takes its period size and count only from a configuration file, read once per process
// at its first use. This writes one for our buffer goal and points ALSOFT_CONF at it for the moment
// of that first use; a configuration the user chose through ALSOFT_CONF is left alone. OpenAL's own
// stderr lines are quietened the same way (ALSOFT_LOGLEVEL, unless set), and so are alsa-lib's under
// it: ours say it once. The back-end is pinned to the one the desktop has instead of probing each
// (ALSOFT_DRIVERS, unless the user set it). All of it is the desktop's (openal_soft/): emscripten's
// OpenAL in the browser reads none of it (web/).
#include <filesystem>

#include "engine/audio/audio_settings.h"

namespace engine::audio {

class OpenAlConfig {
public:
    // Create right before the first OpenAL call of the process; later ones do nothing.
    explicit OpenAlConfig(const AudioSettings& settings);
    // OpenAL has read the file by now: removes it and the variable.
    ~OpenAlConfig();
    OpenAlConfig(const OpenAlConfig&) = delete;
    OpenAlConfig& operator=(const OpenAlConfig&) = delete;

private:
    // What this object set, and so undoes.
    struct Changes {
        std::filesystem::path file;  // empty when this object wrote nothing
        bool quietened = false;
        bool pinnedDrivers = false;
    };
    Changes changes_;
};

}  // namespace engine::audio
