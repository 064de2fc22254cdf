#pragma once
// How the audio system should play: which output, and the device's rate and buffer.
#include <string>

#include "engine/audio/output_info.h"

namespace engine::audio {

struct AudioSettings {
    OutputMode mode = OutputMode::Device;
    std::string deviceName;  // empty: the system's default output
    int sampleRate = 48000;
    // A tap must be heard at once: two periods of 256 frames keep the device buffer at 512 frames
    // (10.7 ms at 48 kHz).
    int periodFrames = 256;
    int periodCount = 2;
};

}  // namespace engine::audio
