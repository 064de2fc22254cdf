#pragma once
// Describes the statistics screen and its chart, the dialogs and tips, the cross-promotion panel and
// cell, and the screen adaptation components to the component registry, with the fields scene data
// sets and the methods it wires to buttons.
namespace engine::core {
class ComponentTypes;
}

namespace game::ui {

void registerDialogComponents(engine::core::ComponentTypes& types);

}  // namespace game::ui
