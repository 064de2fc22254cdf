#pragma once
// A sound held in memory as 16-bit PCM, ready to play on any channel. Clips are immutable and
// shared: a channel keeps the clip it was given alive while it holds it.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/audio/pcm_data.h"

namespace engine::audio {

class AudioClip {
public:
    // Reads a WAV or Ogg Vorbis file, told apart by its content; the clip is named after the file
    // without its extension. A missing, truncated or corrupt file logs one error line and answers null.
    static std::shared_ptr<const AudioClip> load(const std::filesystem::path& file);
    // The same for bytes already in memory.
    static std::shared_ptr<const AudioClip> decode(std::string name, std::span<const std::byte> bytes);
    // Sound made by code; refuses (one error line, null) a rate of 0, a channel count other than 1 or 2,
    // or samples that do not fill whole frames.
    static std::shared_ptr<const AudioClip> fromPcm(std::string name, PcmData pcm);

    const std::string& name() const { return name_; }
    int sampleRate() const { return pcm_.sampleRate; }
    int channels() const { return pcm_.channels; }
    std::int64_t frameCount() const;
    double durationSeconds() const;
    // Interleaved: left, right, left, ... for stereo.
    std::span<const std::int16_t> samples() const { return pcm_.samples; }
    // Unique for the life of the process, also when memory is reused; outputs key their copies by it.
    std::uint64_t id() const { return id_; }

private:
    AudioClip(std::string name, PcmData pcm);

    std::string name_;
    PcmData pcm_;
    std::uint64_t id_;
};

}  // namespace engine::audio
