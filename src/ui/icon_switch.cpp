/*
 * ShowState() asks IsOn() afresh before the first frame, on enabling and after each TurnOver(), so
 * the icons also pick up a change made elsewhere while the switch was disabled.
 */
#include "src/ui/icon_switch.h"

namespace game::ui {

void IconSwitch::beforeFirstFrame() {
    if (engine::ui::Button* target = button.get())
        target->onClick().addListener([self = engine::core::Ref<IconSwitch>(this)] {
            if (IconSwitch* iconSwitch = self.get()) iconSwitch->Toggle();
        });
    ShowState();
}

void IconSwitch::onEnabled() {
    ShowState();
}

void IconSwitch::Toggle() {
    TurnOver();
    ShowState();
}

void IconSwitch::ShowState() {
    const bool on = IsOn();
    if (engine::ui::Image* icon = onIcon.get()) icon->setEnabled(on);
    if (engine::ui::Image* icon = offIcon.get()) icon->setEnabled(!on);
}

}  // namespace game::ui
