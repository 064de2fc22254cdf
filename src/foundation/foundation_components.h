#pragma once
// Describes the foundation's components to the component registry, so scene data can create them by
// name and set their fields.
namespace game::foundation {

void registerFoundationComponents();

}  // namespace game::foundation
