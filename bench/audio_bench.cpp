// The cost of mixing: ten channels playing at once, one 512-frame device buffer at 48 kHz, through
// OpenAL Soft's loopback device (the same mixer a sound device runs on its own thread). And the cost
// of decoding a music loop, which the main menu pays once when it first shows.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <numbers>
#include <span>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_system.h"

namespace {

using engine::audio::AudioClip;
using engine::audio::AudioSettings;
using engine::audio::AudioSystem;
using engine::audio::OutputMode;

constexpr int kOutputRate = 48000;
constexpr int kBufferFrames = 512;
constexpr int kChannels = 10;

std::shared_ptr<const AudioClip> tone(int sampleRate, int channels, double frequency) {
    engine::audio::PcmData pcm{sampleRate, channels, {}};
    for (int i = 0; i < sampleRate; ++i) {
        const double v = 0.3 * std::sin(2.0 * std::numbers::pi * frequency * i / sampleRate);
        for (int c = 0; c < channels; ++c) pcm.samples.push_back(static_cast<std::int16_t>(v * 32767.0));
    }
    return AudioClip::fromPcm("tone", std::move(pcm));
}

// resampled 0: clips at the output rate and pitch 1; 1: clips at 44.1 kHz, half of them stereo,
// pitches spread over 0.7..1.3, as a game's effects would be.
void BM_MixTenChannels(benchmark::State& state) {
    const bool resampled = state.range(0) == 1;
    AudioSystem system(AudioSettings{.mode = OutputMode::Rendered, .sampleRate = kOutputRate});
    if (system.output().mode != OutputMode::Rendered) {
        state.SkipWithError("no loopback device");
        return;
    }
    for (int i = 0; i < kChannels; ++i) {
        auto& channel = system.createChannel();
        channel.setClip(resampled ? tone(44100, 1 + i % 2, 300.0 + 50 * i)
                                  : tone(kOutputRate, 1, 300.0 + 50 * i));
        channel.setLoop(true);
        channel.setVolume(0.5f);
        if (resampled) channel.setPitch(0.7f + 0.6f * static_cast<float>(i) / (kChannels - 1));
        channel.play();
    }
    std::int64_t frames = 0;
    system.setMixListener(
        [&](std::span<const float> mixed) { frames += static_cast<std::int64_t>(mixed.size() / 2); });
    for (auto _ : state) system.advance(static_cast<double>(kBufferFrames) / kOutputRate);
    if (frames != state.iterations() * kBufferFrames) {
        state.SkipWithError("the mix did not render 512 frames a call");
    }
    state.SetItemsProcessed(frames);
}
// One buffer is 10.7 ms of sound: the mix must take a small part of that.
BENCHMARK(BM_MixTenChannels)->ArgName("resampled")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// Arg 0: the menu loop (the first main menu waits for it), 1: the play loop (the first level's start).
void BM_DecodeMusicTrack(benchmark::State& state) {
    const std::string path =
        std::string(RAVO_RESOURCES) + (state.range(0) == 0 ? "/Sound/bgm.ogg" : "/Sound/bgm_play.ogg");
    std::ifstream file(path, std::ios::binary);
    const std::vector<char> text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    const std::span<const std::byte> bytes(reinterpret_cast<const std::byte*>(text.data()), text.size());
    for (auto _ : state) {
        auto clip = AudioClip::decode("music", bytes);
        if (!clip) state.SkipWithError("the music does not decode");
        benchmark::DoNotOptimize(clip);
    }
}
BENCHMARK(BM_DecodeMusicTrack)->ArgName("play")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
