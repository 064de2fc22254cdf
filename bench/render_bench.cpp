// Drawing cost on the offscreen (software) target at the game's reference size, 750 x 1334.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/render/picture_file.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite_cache.h"

namespace {

using engine::render::Rect;
using engine::render::Renderer;
using engine::render::SpriteDraw;
using engine::render::TextStyle;

constexpr int kWidth = 750, kHeight = 1334;

std::string fixture(const char* name) {
    return (std::filesystem::path(RAVO_SOURCE_DIR) / "tests" / "fixtures" / "render" / name).string();
}

struct Scene {
    engine::render::SpriteCache sprites;
    std::vector<std::shared_ptr<const engine::render::Sprite>> pictures;
    std::vector<std::string> labels;

    Scene() {
        for (const char* name : {"quadrants.png", "nine_slice.png", "white.png", "halves.png"})
            pictures.push_back(sprites.load(fixture(name)));
        for (int i = 0; i < 40; ++i)
            labels.push_back(i % 2 ? "关卡 " + std::to_string(i) : "Level " + std::to_string(i));
    }

    // 200 quads in a 10 x 20 grid of 75 x 66 cells, then 40 labels over them.
    void draw(Renderer& renderer) {
        renderer.clear({0.1f, 0.1f, 0.2f, 1});
        SpriteDraw how;
        for (int i = 0; i < 200; ++i) {
            how.destination = {static_cast<float>(i % 10) * 75 + 4, static_cast<float>(i / 10) * 66 + 4, 67,
                               58};
            how.tint = {1, 1 - static_cast<float>(i % 7) / 10, 1, 1};
            renderer.drawSprite(*pictures[static_cast<std::size_t>(i) % pictures.size()], how);
        }
        TextStyle style;
        style.size = 28;
        for (int i = 0; i < 40; ++i)
            renderer.drawText(labels[static_cast<std::size_t>(i)], style,
                              {static_cast<float>(i % 4) * 187, static_cast<float>(i / 4) * 133, 187, 40});
        renderer.present();
    }
};

void fullFrameOf200QuadsAnd40Texts(benchmark::State& state) {
    auto renderer = Renderer::createOffscreen(kWidth, kHeight);
    Scene scene;
    scene.draw(*renderer);  // textures and texts made once, as in a running game
    for (auto _ : state) scene.draw(*renderer);
    state.counters["frames/s"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(fullFrameOf200QuadsAnd40Texts)->Unit(benchmark::kMillisecond);

// A score label that changes every frame: one text laid out, rasterised, uploaded and drawn.
void textChange(benchmark::State& state) {
    auto renderer = Renderer::createOffscreen(kWidth, kHeight);
    TextStyle style;
    style.size = 36;
    int score = 0;
    for (auto _ : state) {
        renderer->drawText("得分 Score " + std::to_string(++score), style, {0, 0, kWidth, 60});
        renderer->present();
    }
    state.counters["renders"] = static_cast<double>(renderer->stats().textRenders);
}
BENCHMARK(textChange)->Unit(benchmark::kMicrosecond);

// The same label unchanged: what the cache saves.
void textUnchanged(benchmark::State& state) {
    auto renderer = Renderer::createOffscreen(kWidth, kHeight);
    TextStyle style;
    style.size = 36;
    for (auto _ : state) {
        renderer->drawText("得分 Score 42", style, {0, 0, kWidth, 60});
        renderer->present();
    }
}
BENCHMARK(textUnchanged)->Unit(benchmark::kMicrosecond);

// The main menu's full-screen backdrop read from its PNG at the default window's scale (375 x 667)
// and at the reference size: part of what the first frame of the game costs.
void readMenuBackdrop(benchmark::State& state) {
    const std::string file = (std::filesystem::path(RAVO_SOURCE_DIR) / "resources" / "UI" / "Art" /
                              (state.range(0) ? "BackgroundMenu.png" : "BackgroundMenu@0.5x.png"))
                                 .string();
    for (auto _ : state) {
        auto picture = engine::render::loadPicture(file);
        if (!picture) {
            state.SkipWithError("no menu backdrop");
            return;
        }
        benchmark::DoNotOptimize(picture);
    }
}
BENCHMARK(readMenuBackdrop)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
