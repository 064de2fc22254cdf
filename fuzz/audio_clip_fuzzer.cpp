// Sound files: AudioClip.decode tells WAV from Ogg Vorbis by content and decodes either.
#include <cstddef>
#include <span>

#include "engine/audio/audio_clip.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // The comma expression runs quietLog() once, while the static is initialised on the first
    // input.
    static const bool quiet = (fuzz::quietLog(), true);
    (void)quiet;
    const auto clip = engine::audio::AudioClip::decode(
        "fuzz", std::span<const std::byte>(reinterpret_cast<const std::byte*>(data), size));
    if (clip) {
        // Comes before the frame check because require() aborts on failure, so the remainder below
        // never divides by zero.
        fuzz::require(clip->channels() == 1 || clip->channels() == 2,
                      "a clip of neither one nor two channels");
        fuzz::require(clip->sampleRate() > 0, "a clip without a sample rate");
        // Samples are counted across channels: 7 samples in a stereo clip leave a remainder of 1
        // and fail.
        fuzz::require(clip->samples().size() % static_cast<size_t>(clip->channels()) == 0,
                      "samples that do not fill whole frames");
    }
    return 0;
}
