#pragma once
// What the sound service is playing audibly: the clip names of the effect channels that are playing
// and not muted.
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "src/foundation/sound_manager.h"

namespace screens_test {

inline std::vector<std::string> audibleEffects() {
    std::vector<std::string> names;
    for (const auto& ref : game::foundation::SoundManager::Instance()->audioChannels)
        if (const engine::audio::AudioChannel* channel = ref.get();
            channel && channel->isPlaying() && !channel->muted() && channel->clip())
            names.push_back(channel->clip()->name());
    return names;
}

}  // namespace screens_test
