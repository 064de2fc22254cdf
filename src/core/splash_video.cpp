/*
 * Opens the clip before the first frame and advances its playback frame by frame until it ends.
 * LoadMainScene is reached directly when no clip opens, otherwise from the playback's end
 * listener. The playback is shared with the VideoSurface, which shows what is advanced here.
 */
#include "src/core/splash_video.h"

#include "engine/core/component_types.h"
#include "engine/core/engine.h"
#include "engine/core/scene_object.h"
#include "engine/input/input_state.h"
#include "engine/resources/resource_service.h"
#include "src/ui/video_surface.h"

namespace game::core {

namespace {

const engine::core::Colour kWhite{1, 1, 1, 1};

}  // namespace

void SplashVideo::beforeFirstFrame() {
    // The resource store or the decoder says why a clip cannot be had; the game then goes on at once.
    std::unique_ptr<engine::video::VideoClip> clip = engine::video::VideoClip::openResource(
        engine()->service<engine::resources::ResourceService>().store(), videoUrl);
    if (!clip) {
        LoadMainScene();
        return;
    }
    playback_ = std::make_shared<engine::video::VideoPlayback>(std::move(clip));
    playback_->setScaling(engine::video::ScaleMode::Fit, kWhite);
    playback_->setCancellable(true);
    // The playback is shared and may outlast this component, so the listener checks a Ref rather
    // than relying on a captured this.
    engine::core::Ref<SplashVideo> self(this);
    playback_->setEndListener([self](engine::video::PlaybackEnd) {
        if (SplashVideo* splash = self.get()) splash->LoadMainScene();
    });
    if (auto* surface = sceneObject().getComponent<ui::VideoSurface>()) surface->setPlayback(playback_);
}

void SplashVideo::everyFrame() {
    if (!playback_ || playback_->finished()) return;
    // A touch that landed and lifted within this frame cancels too.
    if (engine()->service<engine::input::InputState>().pressesThisFrame() > 0) {
        playback_->cancel();
        return;
    }
    // Unscaled time keeps the video at its own speed when game time is slowed or paused.
    playback_->advance(engine()->clock().unscaledDeltaTime());
}

void SplashVideo::LoadMainScene() {
    // Later calls do nothing, so the scene is asked for at most once.
    if (loading_) return;
    loading_ = true;
    engine()->loadScene(mainScene);
}

void SplashVideo::describe(engine::core::ComponentTypes& types) {
    types.add<SplashVideo>("SplashVideo")
        .field("videoUrl", &SplashVideo::videoUrl)
        .field("mainScene", &SplashVideo::mainScene);
}

}  // namespace game::core
