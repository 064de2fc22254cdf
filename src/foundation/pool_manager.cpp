/*
 * Searches the loaded scenes for the object that holds the pools, hangs three pool groups under it
 * and tears them down on request. Init can be repeated, since it fills only the empty group
 * pointers; after Release it builds all three again.
 */
#include "src/foundation/pool_manager.h"

#include <string_view>

#include "engine/core/engine.h"
#include "engine/log/log.h"

namespace game::foundation {
namespace {

using engine::core::SceneObject;

SceneObject* findActiveNamed(SceneObject& object, std::string_view name) {
    // Returning before the children are looked at hides the whole subtree of an inactive or dying
    // object, even where a child bears the name.
    if (!object.activeSelf() || object.isDestroyPending()) return nullptr;
    if (object.name() == name) return &object;
    for (size_t i = 0; i < object.childCount(); ++i)
        if (SceneObject* found = findActiveNamed(*object.child(i), name)) return found;
    return nullptr;
}

SceneObject* findActiveNamed(engine::core::Engine& engine, std::string_view name) {
    for (engine::core::Scene* scene : engine.loadedScenes())
        for (size_t i = 0; i < scene->rootCount(); ++i)
            if (SceneObject* found = findActiveNamed(*scene->root(i), name)) return found;
    return nullptr;
}

void destroyGroup(std::unique_ptr<SceneObjectPoolCtrl>& group) {
    if (!group) return;
    // The group has no destructor that removes its scene objects, so reset alone would leave its
    // root and stored objects in the scene.
    group->Destroy();
    group.reset();
}

}  // namespace

void PoolManager::Init() {
    engine::core::Engine* running = engine() ? engine() : engine::core::Engine::current();
    SceneObject* root = running ? findActiveNamed(*running, "PoolManager") : nullptr;
    if (!root) {
        engine::log::error("object pool scene object \"PoolManager\" not found");
        return;
    }
    m_root = root;
    // A group that already exists keeps the parent it was created with, even when the search has
    // now found another object.
    if (!ModelControler) ModelControler = std::make_unique<SceneObjectPoolCtrl>("Model", root);
    if (!EffectControler) EffectControler = std::make_unique<SceneObjectPoolCtrl>("Effect", root);
    if (!UIControler) UIControler = std::make_unique<SceneObjectPoolCtrl>("UI", root);
}

void PoolManager::Release() {
    destroyGroup(ModelControler);
    destroyGroup(EffectControler);
    destroyGroup(UIControler);
}

}  // namespace game::foundation
