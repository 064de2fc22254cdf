/*
 * Creates a root object for the group and keeps a map from name to pool, filled as names are asked
 * for. Releasing by name or all at once also drops the map entries, while releasing through a pool
 * pointer only empties that pool.
 */
#include "src/foundation/scene_object_pool_ctrl.h"

#include "engine/core/engine.h"
#include "engine/log/log.h"

namespace game::foundation {

using engine::core::SceneObject;

SceneObjectPoolCtrl::SceneObjectPoolCtrl(const std::string& name, SceneObject* parent) : m_name(name) {
    SceneObject* root = nullptr;
    if (parent) {
        root = parent->createChild(name);
    } else if (engine::core::Engine* engine = engine::core::Engine::current()) {
        root = engine->activeScene().createObject(name);
    } else {
        engine::log::error("no engine is running to hold the pool group \"" + name + "\"");
        return;
    }
    root->setLocalPosition({0, 0, 0});
    m_root = root;
}

std::shared_ptr<SceneObjectPool> SceneObjectPoolCtrl::GetPool(const std::string& name) {
    if (name.empty()) return nullptr;
    // One lookup serves both cases: a new name gets a null entry, which the next line fills before
    // anyone sees it.
    auto [it, added] = m_poolDic.try_emplace(name);
    if (added) it->second = std::make_shared<SceneObjectPool>(name, this, m_root.get());
    return it->second;
}

void SceneObjectPoolCtrl::ReleasePool(const std::shared_ptr<SceneObjectPool>& pool) {
    if (pool) pool->Release();
}

void SceneObjectPoolCtrl::ReleasePool(const std::string& resource) {
    if (resource.empty()) return;
    auto it = m_poolDic.find(resource);
    if (it == m_poolDic.end()) return;
    // Callers may still share the pool, and dropping a pointer destroys no scene objects, so they
    // are released explicitly before the entry goes.
    it->second->Release();
    m_poolDic.erase(it);
}

void SceneObjectPoolCtrl::ReleaseAll() {
    for (auto& [name, pool] : m_poolDic) pool->Release();
    m_poolDic.clear();
}

void SceneObjectPoolCtrl::Destroy() {
    // Pools go first because SetRoot may have placed a pool's root outside the group's root, where
    // destroying the latter would not reach it.
    ReleaseAll();
    if (SceneObject* root = m_root.get()) root->destroy();
    m_root.reset();
}

}  // namespace game::foundation
