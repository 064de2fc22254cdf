#pragma once
// Plays a video clip on the VideoSurface of its object once Play() is called, advancing with the
// frame clock's unscaled time. Each time the clip reaches its end (the point where a looping clip
// starts over) the end listeners run; a looping player then starts the clip again.
#include <functional>
#include <memory>
#include <string>

#include "engine/core/component.h"
#include "engine/ui/listener_list.h"
#include "engine/video/video_playback.h"

namespace engine::core {
class ComponentTypes;
}

namespace game::ui {

class VideoPlayer : public engine::core::Component {
public:
    // Resource path of the clip ("Video/logo": Video/logo.ogv, in the browser its WebM copy).
    std::string url;
    bool isLooping = false;
    // Fit inside the screen (letterboxed on white) rather than fill it (the overflow cropped).
    bool fitInside = false;

    // False (the resource store or the decoder says why) when the clip cannot be opened.
    bool Play();
    bool isPlaying() const { return playback_ && !playback_->finished(); }
    // The playback on show; null before Play() and when the clip could not be opened.
    const engine::video::VideoPlayback* playback() const { return playback_.get(); }
    engine::ui::ListenerList& loopPointReached() { return loopPointReached_; }

    static void describe(engine::core::ComponentTypes& types);

protected:
    void everyFrame() override;

private:
    std::shared_ptr<engine::video::VideoPlayback> playback_;
    engine::ui::ListenerList loopPointReached_;
    bool restart_ = false;

    bool Open();
};

}  // namespace game::ui
