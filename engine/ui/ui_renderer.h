#pragma once
// Draws the UI: every enabled root canvas, lowest sort order first, and in each the active, enabled
// graphics in tree order (a parent before its children, earlier siblings before later ones), so what
// is drawn last is what pointer events hit first. The owner of the renderer calls draw() between its
// clear() and present().
#include <vector>

#include "engine/core/engine.h"

namespace engine::render {
class Renderer;
}

namespace engine::ui {

class Canvas;

class UiRenderer : public core::EngineService {
public:
    explicit UiRenderer(core::Engine& engine) : engine_(engine) {}

    void draw(render::Renderer& renderer);

private:
    core::Engine& engine_;
    std::vector<Canvas*> canvases_;  // this frame's root canvases, kept so drawing does not allocate
};

}  // namespace engine::ui
