#pragma once
// Draws a video playback over the whole screen: the screen cleared to the playback's background, then
// the picture placed by the playback's layout (fill crops the overflow, fit letterboxes). It uploads the
// picture only when a new frame is on show. Without a playback it draws nothing.
#include <memory>

#include "engine/render/sprite.h"
#include "engine/ui/graphic.h"
#include "engine/video/video_playback.h"

namespace engine::core {
class ComponentTypes;
}

namespace game::ui {

class VideoSurface : public engine::ui::Graphic {
public:
    VideoSurface() { setRaycastTarget(false); }

    void setPlayback(std::shared_ptr<engine::video::VideoPlayback> playback);
    void draw(engine::ui::DrawContext& context) override;

    static void describe(engine::core::ComponentTypes& types);

private:
    std::shared_ptr<engine::video::VideoPlayback> playback_;
    std::shared_ptr<engine::render::Sprite> picture_;
};

}  // namespace game::ui
