#pragma once
// The main menu's switch for the colour-blind aid, beside the sound switch: a click plays "Audio_btn",
// turns the aid over and shows the matching icon.
#include "src/ui/icon_switch.h"

namespace game::ui {

class ColourAidSwitch : public IconSwitch {
public:
    static void describe(engine::core::ComponentTypes& types);

protected:
    bool IsOn() const override;
    void TurnOver() override;
};

}  // namespace game::ui
