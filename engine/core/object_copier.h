#pragma once
// Copies a subtree of scene objects (instantiate). Components are copied through the component
// registry: every described field is copied, and references to objects or components inside the
// subtree point at their copies. The copy is built detached and attached in one step, so its
// components see a complete tree in onCreated.
#include "engine/core/component_types.h"
#include "engine/core/scene.h"
#include "engine/core/scene_object.h"

namespace engine::core {

class ObjectCopier {
public:
    // Under `parent` as its last child; a component of an unregistered type is left out with one
    // error line.
    static SceneObject* instantiate(const SceneObject& source, SceneObject& parent);
    // As a new root of `scene`.
    static SceneObject* instantiate(const SceneObject& source, Scene& scene);

private:
    static std::unique_ptr<SceneObject> copyTree(const SceneObject& source, CopyMap& map,
                                                 std::vector<std::pair<const Component*, Component*>>& pairs);
    static SceneObject* attach(std::unique_ptr<SceneObject> copy, Scene& scene, SceneObject* parent);
};

}  // namespace engine::core
