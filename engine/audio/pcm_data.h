#pragma once
// Decoded sound in memory: interleaved signed 16-bit samples, the form every output takes without
// conversion and half the size of float.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace engine::audio {

struct PcmData {
    int sampleRate = 0;
    int channels = 0;  // 1 mono, 2 stereo (left, right)
    std::vector<std::int16_t> samples;
};

// What a decoder answers: the sound, or why there is none (one short phrase for the log line).
struct DecodeResult {
    std::optional<PcmData> pcm;
    std::string error;

    static DecodeResult failure(std::string why) { return {std::nullopt, std::move(why)}; }
};

}  // namespace engine::audio
