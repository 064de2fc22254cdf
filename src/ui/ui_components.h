#pragma once
// Describes the panel framework, the main menu, the level select and its cells, the play and result
// screens and the intro video's surface to the component registry, with the fields scene data sets and
// the methods it wires to buttons. The dialogs and the statistics screen have registerDialogComponents.
namespace engine::core {
class ComponentTypes;
}

namespace game::ui {

void registerUiComponents(engine::core::ComponentTypes& types);

}  // namespace game::ui
