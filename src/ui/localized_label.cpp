/*
 * Looks the key up at every enable, so a language changed while the label was hidden is picked up,
 * and does nothing on an object without a text widget.
 */
#include "src/ui/localized_label.h"

#include "engine/core/component_types.h"
#include "engine/core/scene_object.h"
#include "engine/ui/text.h"
#include "src/foundation/localization.h"

namespace game::ui {

void LocalizedLabel::onEnabled() {
    if (auto* text = sceneObject().getComponent<engine::ui::Text>())
        text->setText(foundation::Localization::Instance()->GetString(key));
}

void LocalizedLabel::describe(engine::core::ComponentTypes& types) {
    types.add<LocalizedLabel>("LocalizedLabel").field("key", &LocalizedLabel::key);
}

}  // namespace game::ui
