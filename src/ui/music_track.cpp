#include "src/ui/music_track.h"

#include "engine/core/component_types.h"
#include "src/foundation/sound_manager.h"

namespace game::ui {

void MusicTrack::onEnabled() {
    callAfter(startDelay, &MusicTrack::Start);
}

void MusicTrack::onDisabled() {
    cancelDelayedCalls();
}

void MusicTrack::Start() {
    if (track.empty()) return;
    foundation::SoundManager* sound = foundation::SoundManager::Instance();
    if (sound->MusicPath() == track) return;
    sound->PlayMusic(track, true, volume);
}

void MusicTrack::describe(engine::core::ComponentTypes& types) {
    types.add<MusicTrack>("MusicTrack")
        .field("track", &MusicTrack::track)
        .field("volume", &MusicTrack::volume)
        .field("startDelay", &MusicTrack::startDelay);
}

}  // namespace game::ui
