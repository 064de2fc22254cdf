// Cost of showing the opening clip: decoding a frame, converting it to RGBA, and the whole clip played
// through at 30 fps steps.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

#include "engine/video/video_clip.h"
#include "engine/video/video_playback.h"

namespace {

using engine::video::FrameStep;
using engine::video::RgbaImage;
using engine::video::VideoClip;

std::unique_ptr<VideoClip> openLogo() {
    return VideoClip::open(std::filesystem::path(RAVO_SOURCE_DIR) / "resources" / "Video" / "logo.ogv");
}

// One frame on, reopening the clip (outside the timing) when it runs out.
void stepFrame(benchmark::State& state, std::unique_ptr<VideoClip>& clip) {
    if (clip->decodeNextFrame() != FrameStep::EndOfStream) return;
    state.PauseTiming();
    clip = openLogo();
    state.ResumeTiming();
    clip->decodeNextFrame();
}

void VideoDecodeFrame(benchmark::State& state) {
    auto clip = openLogo();
    if (!clip) return state.SkipWithError("logo clip missing");
    for (auto _ : state) stepFrame(state, clip);
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(VideoDecodeFrame);

void VideoDecodeAndConvertFrame(benchmark::State& state) {
    auto clip = openLogo();
    if (!clip) return state.SkipWithError("logo clip missing");
    RgbaImage image;
    for (auto _ : state) {
        stepFrame(state, clip);
        clip->copyPicture(image);
        benchmark::DoNotOptimize(image.pixels.data());
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(VideoDecodeAndConvertFrame);

void VideoConvertFrame(benchmark::State& state) {
    auto clip = openLogo();
    if (!clip) return state.SkipWithError("logo clip missing");
    clip->decodeNextFrame();
    RgbaImage image;
    for (auto _ : state) {
        clip->copyPicture(image);
        benchmark::DoNotOptimize(image.pixels.data());
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(VideoConvertFrame);

// Opening included: what the logo scene costs from start to end notice.
void VideoPlayWholeClip(benchmark::State& state) {
    for (auto _ : state) {
        auto clip = openLogo();
        if (!clip) return state.SkipWithError("logo clip missing");
        engine::video::VideoPlayback playback(std::move(clip));
        while (!playback.finished()) {
            playback.advance(1.0 / 30);
            benchmark::DoNotOptimize(playback.takeFrame().image);
        }
    }
    state.SetItemsProcessed(state.iterations() * 60);
}
BENCHMARK(VideoPlayWholeClip)->Unit(benchmark::kMillisecond);

}  // namespace
