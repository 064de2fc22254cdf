#pragma once
// What the player sees: the renderer (a window, or an offscreen surface headless) and the frame's
// drawing of the UI. A window draws every frame; headless draws only when a capture is asked for.
// The UI's screen size follows the renderer's output size in pixels, as pointer positions do.
#include <memory>
#include <optional>
#include <string>

#include "engine/core/engine.h"
#include "engine/render/image.h"
#include "engine/render/renderer.h"

namespace engine::platform {

class Display : public core::EngineService {
public:
    explicit Display(core::Engine& engine);
    ~Display() override;

    // Opens a window; false (with one error line) when there is no display.
    bool openWindow(const std::string& title, int width, int height, bool softwareRenderer);
    void openOffscreen(int width, int height);
    bool isOpen() const { return renderer_ != nullptr; }
    render::Renderer* renderer() const { return renderer_.get(); }
    render::PixelSize size() const;
    core::Colour clearColour() const { return clearColour_; }
    void setClearColour(core::Colour colour) { clearColour_ = colour; }

    // Draws the current state now and answers it (headless captures work at any time).
    render::Image capture();
    // Full size, or half size when `half` is set; false with one error line when it cannot be written.
    bool saveScreenshot(const std::string& path, bool half = false);

private:
    core::Engine& engine_;
    std::unique_ptr<render::Renderer> renderer_;
    core::Colour clearColour_{1, 1, 1, 1};
    int renderHook_ = 0;

    void drawFrame();
    void fitScreen();
};

}  // namespace engine::platform
