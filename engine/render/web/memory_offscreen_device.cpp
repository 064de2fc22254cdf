// The WebAssembly build's offscreen device: headless runs (under Node, say) lay out and step the game
// at a screen size without drawing it. Textures keep their sizes only; a capture is refused.
#include "engine/log/log.h"
#include "engine/render/render_device.h"

namespace engine::render {
namespace {

class SizeOnlyTexture : public DeviceTexture {
public:
    explicit SizeOnlyTexture(PixelSize size) : size_(size) {}
    PixelSize size() const override { return size_; }

private:
    PixelSize size_;
};

class UndrawnOffscreenDevice : public RenderDevice {
public:
    explicit UndrawnOffscreenDevice(PixelSize size) : size_(size) {}

    bool isWindow() const override { return false; }
    PixelSize outputSize() const override { return size_; }
    PixelSize windowSize() const override { return size_; }
    std::unique_ptr<DeviceTexture> createTexture(const Image& pixels, TextureFilter) override {
        return std::make_unique<SizeOnlyTexture>(PixelSize{pixels.width(), pixels.height()});
    }
    bool updateTexture(DeviceTexture&, const Image&) override { return true; }
    void clear(core::Colour) override {}
    void fillRect(const Rect&, core::Colour) override {}
    void drawQuad(DeviceTexture&, const QuadDraw&) override {}
    void drawFan(DeviceTexture&, std::span<const FanVertex>, core::Colour) override {}
    void setScissor(const std::optional<PixelRect>&) override {}
    bool readPixels(Image&) override {
        log::error("render: cannot capture the frame: this build draws no offscreen frames");
        return false;
    }
    void present() override {}

private:
    PixelSize size_;
};

}  // namespace

std::unique_ptr<RenderDevice> openOffscreenDevice(int width, int height) {
    return std::make_unique<UndrawnOffscreenDevice>(PixelSize{width, height});
}

}  // namespace engine::render
