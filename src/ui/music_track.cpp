#include "src/ui/music_track.h"

#include "engine/core/component_types.h"
#include "engine/resources/resource_service.h"
#include "src/foundation/sound_manager.h"

namespace game::ui {

void MusicTrack::onEnabled() {
    waited_ = 0;
    callAfter(startDelay, &MusicTrack::Start);
}

void MusicTrack::onDisabled() {
    cancelDelayedCalls();
}

void MusicTrack::Start() {
    if (track.empty()) return;
    foundation::SoundManager* sound = foundation::SoundManager::Instance();
    if (sound->MusicPath() == track) return;
    // A page fetches the menu's music after the menu (its second resource package): until the clip
    // is there, look again a moment later, for a while, rather than play nothing with an error.
    constexpr double kLongestWait = 60;
    if (waited_ < kLongestWait &&
        !engine()->service<engine::resources::ResourceService>().store().exists("Sound/" + track, {".wav", ".ogg"})) {
        const double again = startDelay > 0 ? startDelay : 0.2;
        waited_ += again;
        callAfter(again, &MusicTrack::Start);
        return;
    }
    sound->PlayMusic(track, true, volume);
}

void MusicTrack::describe(engine::core::ComponentTypes& types) {
    types.add<MusicTrack>("MusicTrack")
        .field("track", &MusicTrack::track)
        .field("volume", &MusicTrack::volume)
        .field("startDelay", &MusicTrack::startDelay);
}

}  // namespace game::ui
