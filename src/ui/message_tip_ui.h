#pragma once
// A short notice that slides along its tween and hides itself: it moves from the tween's start to its
// end over exactly the time it stays shown. A new tip before the last has hidden restarts the slide
// and the full time. The tip is not released on hiding; the registry hands it out again.
#include <string>

#include "engine/core/ref.h"
#include "engine/tween/position_tween.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "src/ui/base_panel_ui.h"

namespace engine::core {
class ComponentTypes;
}

namespace game::ui {

class MessageTipUI : public BasePanelUI {
public:
    engine::core::Ref<engine::ui::Image> bgImage;
    engine::core::Ref<engine::ui::Text> content;
    // Its start and end positions are set in the template.
    engine::core::Ref<engine::tween::PositionTween> tweenPos;

    void ShowTip(const std::string& tip, float _hideTime);

    static void describe(engine::core::ComponentTypes& types);
};

}  // namespace game::ui
