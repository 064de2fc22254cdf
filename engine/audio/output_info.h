#pragma once
// What the audio system ended up playing through, for the start-up line, tools and benchmarks.
#include <functional>
#include <span>
#include <string>

namespace engine::audio {

enum class OutputMode {
    Device,    // a sound device, mixed in real time by OpenAL Soft on its own thread
    Rendered,  // mixed on the frame clock into memory (headless runs, tests); nothing is heard
    Silent,    // no mixing at all: channels only keep time
};

struct OutputInfo {
    OutputMode mode = OutputMode::Silent;
    std::string deviceName;
    int sampleRate = 0;
    int periodFrames = 0;         // frames mixed per device period (at most: OpenAL reports it coarsely)
    double latencySeconds = 0.0;  // from mixing a sample to hearing it, as the device reports it
};

// Receives what the rendered output mixed: interleaved stereo float frames (left, right, ...).
using MixListener = std::function<void(std::span<const float> stereoFrames)>;

}  // namespace engine::audio
