#pragma once
// Plays the intro video full screen, fitted inside the screen on white (the clip's own background), so
// that no shape of screen cuts any of it; a touch cancels it. When it ends, finished or cancelled, the main scene loads. The picture is drawn
// by a VideoSurface on the same object, which must sit under a canvas.
#include <memory>
#include <string>

#include "engine/core/component.h"
#include "engine/video/video_playback.h"

namespace engine::core {
class ComponentTypes;
}

namespace game::core {

class SplashVideo : public engine::core::Component {
public:
    // Resource path of the video ("Video/logo": Video/logo.ogv, in the browser its WebM copy).
    std::string videoUrl;
    std::string mainScene;

    // The playback on show; null before the first frame and when the video could not be opened.
    const engine::video::VideoPlayback* Playback() const { return playback_.get(); }

    static void describe(engine::core::ComponentTypes& types);

protected:
    void beforeFirstFrame() override;
    void everyFrame() override;

private:
    std::shared_ptr<engine::video::VideoPlayback> playback_;
    bool loading_ = false;

    void LoadMainScene();
};

}  // namespace game::core
