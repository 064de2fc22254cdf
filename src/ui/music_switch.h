#pragma once
// The main menu's music switch, beside the sound switch: a click mutes or unmutes the music through
// the sound service (which stores "MusicKey"), plays "Audio_btn" and shows the matching icon.
#include "src/ui/icon_switch.h"

namespace game::ui {

class MusicSwitch : public IconSwitch {
public:
    static void describe(engine::core::ComponentTypes& types);

protected:
    bool IsOn() const override;
    void TurnOver() override;
};

}  // namespace game::ui
