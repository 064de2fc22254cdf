#pragma once
// What a rendered output mixes, kept for the mix tests to measure.
#include <algorithm>
#include <cmath>
#include <span>
#include <vector>

#include "engine/audio/audio_system.h"
#include "engine/audio/output_info.h"
#include "unit/audio/tone_clip.h"

namespace audio_test {

// A mix listener that appends every stereo frame it is given to `kept`.
inline engine::audio::MixListener keepingIn(std::vector<float>& kept) {
    return [&kept](std::span<const float> frames) { kept.insert(kept.end(), frames.begin(), frames.end()); };
}

// The largest sample of the system's next frame, as its listener keeps it in `kept`.
inline float peakOfNextFrame(engine::audio::AudioSystem& system, std::vector<float>& kept) {
    kept.clear();
    system.advance(kFrameStep);
    float peak = 0.0f;
    for (float v : kept) peak = std::max(peak, std::abs(v));
    return peak;
}

}  // namespace audio_test
