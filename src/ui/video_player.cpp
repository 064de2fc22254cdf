/*
 * Opens a clip, shares its playback with the VideoSurface on the same object and advances it frame
 * by frame. Play and a loop both go through Open, which builds a new playback, so a loop opens the
 * clip again.
 */
#include "src/ui/video_player.h"

#include "engine/core/component_types.h"
#include "engine/core/engine.h"
#include "engine/resources/resource_service.h"
#include "src/ui/video_surface.h"

namespace game::ui {

bool VideoPlayer::Open() {
    std::unique_ptr<engine::video::VideoClip> clip = engine::video::VideoClip::openResource(
        engine()->service<engine::resources::ResourceService>().store(), url);
    if (!clip) return false;
    playback_ = std::make_shared<engine::video::VideoPlayback>(std::move(clip));
    playback_->setScaling(fitInside ? engine::video::ScaleMode::Fit : engine::video::ScaleMode::Fill,
                          {1, 1, 1, 1});
    // The listener holds a reference and not a bare this, because the playback is shared with the
    // surface and can outlive this player.
    engine::core::Ref<VideoPlayer> self(this);
    playback_->setEndListener([self](engine::video::PlaybackEnd) {
        VideoPlayer* player = self.get();
        if (!player) return;
        // Set before the listeners run, so one that calls Play clears it and the clip is not
        // opened a second time. The reopening waits for everyFrame because Open would replace the
        // playback that is calling this.
        player->restart_ = player->isLooping;
        player->loopPointReached_.invoke();
    });
    if (auto* surface = sceneObject().getComponent<VideoSurface>()) surface->setPlayback(playback_);
    return true;
}

bool VideoPlayer::Play() {
    restart_ = false;
    return Open();
}

void VideoPlayer::everyFrame() {
    if (restart_) {
        restart_ = false;
        Open();
        return;
    }
    if (isPlaying()) playback_->advance(engine()->clock().unscaledDeltaTime());
}

void VideoPlayer::describe(engine::core::ComponentTypes& types) {
    types.add<VideoPlayer>("VideoPlayer")
        .field("url", &VideoPlayer::url)
        .field("isLooping", &VideoPlayer::isLooping)
        .field("fitInside", &VideoPlayer::fitInside);
}

}  // namespace game::ui
