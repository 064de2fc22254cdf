/*
 * Turns WAV or Ogg Vorbis bytes, or samples made in code, into shared immutable clips. load() and
 * decode() both go through decodeAny() and then fromPcm(), the one place that constructs a clip,
 * so its checks cover decoded sound too. A failure at any of these stages is logged once and ends
 * in null.
 */
#include "engine/audio/audio_clip.h"

#include <atomic>
#include <utility>

#include <fmt/format.h>

#include "engine/audio/ogg_vorbis_decoder.h"
#include "engine/audio/wav_decoder.h"
#include "engine/base/regular_file.h"
#include "engine/log/log.h"

namespace engine::audio {
namespace {

std::uint64_t nextClipId() {
    static std::atomic<std::uint64_t> counter{0};
    // The first id is 1; the atomic keeps clips made on different threads from drawing the same
    // number.
    return ++counter;
}

void reportFailure(std::string_view what, std::string_view why) {
    log::error(fmt::format("audio: cannot load clip '{}': {}", what, why));
}

DecodeResult decodeAny(std::span<const std::byte> bytes) {
    if (looksLikeWav(bytes)) return decodeWav(bytes);
    if (looksLikeOgg(bytes)) return decodeOggVorbis(bytes);
    return DecodeResult::failure(bytes.empty() ? "empty file" : "neither WAV nor Ogg Vorbis");
}

}  // namespace

AudioClip::AudioClip(std::string name, PcmData pcm)
    : name_(std::move(name)), pcm_(std::move(pcm)), id_(nextClipId()) {}

std::int64_t AudioClip::frameCount() const {
    // 88200 stereo samples make 44100 frames. The division relies on fromPcm() having refused a
    // channel count of 0.
    return static_cast<std::int64_t>(pcm_.samples.size()) / pcm_.channels;
}

double AudioClip::durationSeconds() const {
    return static_cast<double>(frameCount()) / pcm_.sampleRate;
}

std::shared_ptr<const AudioClip> AudioClip::load(const std::filesystem::path& file) {
    // The game's own sounds are a few MB at most.
    constexpr std::size_t kMaxFileBytes = 64 * 1024 * 1024;
    base::FileBytes read = base::readRegularFile(file, kMaxFileBytes);
    if (auto* problem = std::get_if<base::FileProblem>(&read)) {
        reportFailure(file.string(), problem->reason);
        return nullptr;
    }
    // The decoder gets a view of this string, not a copy, so it has to outlive the decodeAny()
    // call.
    const std::string& raw = std::get<std::string>(read);
    DecodeResult result = decodeAny(std::as_bytes(std::span(raw)));
    if (!result.pcm) {
        reportFailure(file.string(), result.error);
        return nullptr;
    }
    return fromPcm(file.stem().string(), std::move(*result.pcm));
}

std::shared_ptr<const AudioClip> AudioClip::decode(std::string name, std::span<const std::byte> bytes) {
    DecodeResult result = decodeAny(bytes);
    if (!result.pcm) {
        reportFailure(name, result.error);
        return nullptr;
    }
    return fromPcm(std::move(name), std::move(*result.pcm));
}

std::shared_ptr<const AudioClip> AudioClip::fromPcm(std::string name, PcmData pcm) {
    std::string why;
    // The order matters: the channel count is checked before the remainder is taken, since 0
    // channels would divide by zero. Five stereo samples leave a remainder of 1 and are refused.
    if (pcm.sampleRate <= 0) {
        why = fmt::format("sample rate {}", pcm.sampleRate);
    } else if (pcm.channels != 1 && pcm.channels != 2) {
        why = fmt::format("unsupported channel count {}", pcm.channels);
    } else if (pcm.samples.size() % static_cast<std::size_t>(pcm.channels) != 0) {
        why = "samples do not fill whole frames";
    }
    if (!why.empty()) {
        reportFailure(name, why);
        return nullptr;
    }
    // The constructor is private, out of reach of std::make_shared, hence the plain new.
    return std::shared_ptr<const AudioClip>(new AudioClip(std::move(name), std::move(pcm)));
}

}  // namespace engine::audio
