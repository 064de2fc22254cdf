#pragma once
// A main-menu switch shown as one of two icons: a click turns what it stands for over and shows the
// icon that matches. Subclasses say what is on and how it turns over.
#include "engine/core/component.h"
#include "engine/core/component_types.h"
#include "engine/core/ref.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"

namespace game::ui {

class IconSwitch : public engine::core::Component {
public:
    engine::core::Ref<engine::ui::Button> button;
    // Enabled exactly while the switch is on, and off.
    engine::core::Ref<engine::ui::Image> onIcon;
    engine::core::Ref<engine::ui::Image> offIcon;

    void Toggle();

protected:
    void beforeFirstFrame() override;
    void onEnabled() override;

    virtual bool IsOn() const = 0;
    // Turns the state over and plays the button's sound, in the order the switch needs.
    virtual void TurnOver() = 0;

    // Registers S, a subclass, with the fields and the method every switch has.
    template <class S>
    static void describeSwitch(engine::core::ComponentTypes& types, std::string name) {
        using ButtonRef = engine::core::Ref<engine::ui::Button>;
        using ImageRef = engine::core::Ref<engine::ui::Image>;
        types.add<S>(std::move(name))
            .field("button", static_cast<ButtonRef S::*>(&IconSwitch::button))
            .field("onIcon", static_cast<ImageRef S::*>(&IconSwitch::onIcon))
            .field("offIcon", static_cast<ImageRef S::*>(&IconSwitch::offIcon))
            .method("Toggle", static_cast<void (S::*)()>(&IconSwitch::Toggle));
    }

private:
    void ShowState();
};

}  // namespace game::ui
