/*
 * Fills a 16-bit sample buffer with a sine wave and wraps it in an AudioClip, so that a test can
 * work out a clip's frame count from the arguments it passed.
 */
#pragma once
// Sine tones made in code, with lengths known to the frame, for the channel and mix tests.
#include <cmath>
#include <cstdint>
#include <memory>
#include <numbers>
#include <string>

#include "engine/audio/audio_clip.h"

namespace audio_test {

constexpr double kFrameStep = 1.0 / 30.0;

inline std::shared_ptr<const engine::audio::AudioClip> makeTone(double seconds, int sampleRate = 48000,
                                                                int channels = 1, double amplitude = 0.5,
                                                                double frequency = 1000.0) {
    engine::audio::PcmData pcm{sampleRate, channels, {}};
    // Rounding to the nearest frame keeps a product that lands just under a whole number from
    // losing a frame: 0.01 s at 48000 gives 480.
    const auto frames = static_cast<std::int64_t>(std::llround(seconds * sampleRate));
    for (std::int64_t i = 0; i < frames; ++i) {
        const double v =
            amplitude * std::sin(2.0 * std::numbers::pi * frequency * static_cast<double>(i) / sampleRate);
        // Channels are interleaved and carry the same value, so a stereo frame adds two samples.
        for (int c = 0; c < channels; ++c)
            pcm.samples.push_back(static_cast<std::int16_t>(std::lround(v * 32767.0)));
    }
    return engine::audio::AudioClip::fromPcm("tone", std::move(pcm));
}

}  // namespace audio_test
