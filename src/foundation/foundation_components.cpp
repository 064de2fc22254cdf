/*
 * Registers the components under the names that scene data uses; a renamed entry here no longer
 * matches existing data.
 */
#include "src/foundation/foundation_components.h"

#include "engine/core/component_types.h"
#include "src/foundation/event_manager.h"
#include "src/foundation/event_trigger_listener.h"
#include "src/foundation/localization.h"

namespace game::foundation {

void registerFoundationComponents() {
    auto& types = engine::core::ComponentTypes::global();
    types.add<RavoEvent::EventManager>("EventManager");
    // The only field exposed here, so scene data can replace the default list of language file
    // paths.
    types.add<Localization>("Localization").field("languages", &Localization::languages);
    // Its callbacks are set by code.
    types.add<EventTriggerListener>("EventTriggerListener");
}

}  // namespace game::foundation
