/*
 * Owns the renderer and keeps the UI canvas size equal to its output size. A window gets there by
 * openWindow, which also hooks drawFrame into the Render phase; an offscreen surface gets no hook
 * from openOffscreen and is drawn through capture. Both paths clear, then let UiRenderer draw.
 */
#include "engine/platform/display.h"

#include "engine/log/log.h"
#include "engine/platform/event_source.h"
#include "engine/render/picture_file.h"
#include "engine/ui/canvas_registry.h"
#include "engine/ui/ui_renderer.h"

namespace engine::platform {

Display::Display(core::Engine& engine) : engine_(engine) {}

Display::~Display() {
    // The hook's callback captures this, so it must not outlive the display; 0 means none was
    // added.
    if (renderHook_) engine_.removePhaseHook(renderHook_);
}

bool Display::openWindow(const std::string& title, int width, int height, bool softwareRenderer) {
    render::RendererOptions options;
    options.softwareRenderer = softwareRenderer;
    options.vsync = false;  // the frame clock caps the rate
    renderer_ = render::Renderer::createWindow(title, width, height, options);
    if (!renderer_) return false;
    fitScreen();
    // The new size is ignored here because fitScreen asks the renderer for its output size itself.
    engine_.service<EventSource>().setResizeHandler([this](int, int) { fitScreen(); });
    engine_.service<EventSource>().setDeviceResetHandler([this] {
        if (renderer_) renderer_->forgetTextures();
    });
    // Opening a window again keeps the first hook; a second one would draw each frame twice.
    if (!renderHook_) renderHook_ = engine_.addPhaseHook(core::FramePhase::Render, [this] { drawFrame(); });
    return true;
}

void Display::openOffscreen(int width, int height) {
    renderer_ = render::Renderer::createOffscreen(width, height);
    fitScreen();
}

render::PixelSize Display::size() const {
    // Without a renderer this is a default PixelSize, so callers need no null check.
    return renderer_ ? renderer_->outputSize() : render::PixelSize{};
}

void Display::fitScreen() {
    render::PixelSize s = size();
    engine_.service<ui::CanvasRegistry>().setScreenSize(
        {static_cast<float>(s.width), static_cast<float>(s.height)});
}

void Display::drawFrame() {
    if (!renderer_) return;
    renderer_->clear(clearColour_);
    engine_.service<ui::UiRenderer>().draw(*renderer_);
    renderer_->present();
}

render::Image Display::capture() {
    if (!renderer_) return {};
    renderer_->clear(clearColour_);
    engine_.service<ui::UiRenderer>().draw(*renderer_);
    render::Image image = renderer_->capture();
    // The image is read back before presenting, and an offscreen surface has nothing to present.
    if (renderer_->isWindow()) renderer_->present();
    return image;
}

bool Display::saveScreenshot(const std::string& path, bool half) {
    render::Image image = capture();
    if (image.empty()) {
        log::error("screenshot " + path + ": nothing to capture (no display open)");
        return false;
    }
    if (half) image = image.scaledHalf();
    return render::savePng(image, path);
}

}  // namespace engine::platform
