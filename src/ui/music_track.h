#pragma once
// The music of a screen: while its object is enabled the music channel loops `track`, started anew
// only when another track was playing. The music switch mutes the channel, so a muted player hears
// nothing while the track runs on silently. A track starts a moment after its screen shows: reading
// a loop takes some milliseconds, which the screen's first frame should not wait for. A track whose
// clip is not there yet (a page fetches it after its menu) starts once it is, for up to a minute.
#include <string>

#include "engine/core/component.h"

namespace engine::core {
class ComponentTypes;
}

namespace game::ui {

class MusicTrack : public engine::core::Component {
public:
    // A clip under "Sound/".
    std::string track;
    float volume = 0.6f;
    double startDelay = 0.2;

    static void describe(engine::core::ComponentTypes& types);

protected:
    void onEnabled() override;
    void onDisabled() override;

private:
    double waited_ = 0;

    void Start();
};

}  // namespace game::ui
