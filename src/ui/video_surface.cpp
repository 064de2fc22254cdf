/*
 * Paints the current frame of a shared video playback as a sprite. setPlayback stores the playback
 * and drops the old picture; each draw then asks the playback for its layout and frame, refreshes
 * the sprite if needed and draws it clipped.
 */
#include "src/ui/video_surface.h"

#include "engine/core/component_types.h"
#include "engine/render/renderer.h"

namespace game::ui {

void VideoSurface::setPlayback(std::shared_ptr<engine::video::VideoPlayback> playback) {
    playback_ = std::move(playback);
    picture_.reset();
}

void VideoSurface::draw(engine::ui::DrawContext& context) {
    if (!playback_) return;
    engine::render::Renderer& renderer = context.renderer;
    const engine::render::PixelSize screen = renderer.outputSize();
    const engine::video::VideoLayout layout = playback_->layout({screen.width, screen.height});
    renderer.fillRect({0, 0, static_cast<float>(screen.width), static_cast<float>(screen.height)},
                      layout.background);

    const engine::video::VideoPlayback::FrameUpdate frame = playback_->takeFrame();
    // The background is already painted by now, so a playback with no frame yet shows a plain
    // screen.
    if (!frame.image || frame.image->width <= 0 || frame.image->height <= 0) return;
    // The second test covers a playback newly set: its picture was dropped, so one is made even if
    // the frame is reported unchanged.
    if (frame.changed || !picture_) {
        engine::render::Image pixels(frame.image->width, frame.image->height, frame.image->pixels);
        if (picture_)
            picture_->setPixels(std::move(pixels));
        else
            picture_ = engine::render::Sprite::fromImage("video frame", std::move(pixels));
    }
    // An empty source would divide by zero below.
    if (layout.source.width <= 0 || layout.source.height <= 0) return;

    // The sprite draw takes the whole picture, so the picture is scaled as the layout says, placed so
    // that its source rectangle lands on the destination, and clipped to the destination.
    const float scaleX =
        static_cast<float>(layout.destination.width) / static_cast<float>(layout.source.width);
    const float scaleY =
        static_cast<float>(layout.destination.height) / static_cast<float>(layout.source.height);
    const engine::render::Rect destination{
        static_cast<float>(layout.destination.x), static_cast<float>(layout.destination.y),
        static_cast<float>(layout.destination.width), static_cast<float>(layout.destination.height)};
    engine::render::SpriteDraw d;
    // With a 1000 x 600 image, source x 100 and width 800, and a destination 1600 wide at x 0, the
    // scale is 2: the image is drawn 2000 wide from x -200, and the clip keeps 0 to 1600.
    d.destination = {destination.x - static_cast<float>(layout.source.x) * scaleX,
                     destination.y - static_cast<float>(layout.source.y) * scaleY,
                     static_cast<float>(frame.image->width) * scaleX,
                     static_cast<float>(frame.image->height) * scaleY};
    d.tint = drawColour();
    renderer.pushClip(destination);
    renderer.drawSprite(*picture_, d);
    renderer.popClip();
}

void VideoSurface::describe(engine::core::ComponentTypes& types) {
    types.add<VideoSurface>("VideoSurface").field<engine::core::Colour>("colour", &VideoSurface::colour_);
}

}  // namespace game::ui
