#pragma once
// A pool of inactive copies of one kind of scene object, kept under the pool's own root object.
// Capacity: before storing, the pool asks whether more than Size objects are already stored, so it
// keeps up to Size + 1 (11 with the default 10) and destroys any further object recycled into it.
// Get hands out the oldest stored object first.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/ref.h"
#include "engine/core/scene_object.h"

namespace game::foundation {

class SceneObjectPoolCtrl;

class SceneObjectPool {
public:
    // An empty `name` leaves the pool without a name, group or parent.
    SceneObjectPool(const std::string& name, SceneObjectPoolCtrl* ctrl, engine::core::SceneObject* parent);

    const std::string& Name() const { return m_name; }
    int Size() const { return m_size; }
    void SetSize(int size) { m_size = size; }
    // The group that made the pool; null once that group is gone.
    SceneObjectPoolCtrl* PoolCtrl() const { return m_poolCtrlAlive.expired() ? nullptr : m_poolCtrl; }
    // Created on first read: an empty object named after the pool, at (0, 0, 0) under the parent.
    engine::core::SceneObject* Root();
    void SetRoot(engine::core::SceneObject* root) { m_root = root; }
    size_t StoredCount() const { return m_SceneObjectList.size(); }

    // Stores the object inactive under the root (keeping its local transform), or destroys it when
    // the pool is full.
    void Recycle(engine::core::SceneObject* sceneObject);
    // The oldest stored object, activated; it stays under the pool root. Null when none is stored, or
    // when the oldest one has been destroyed meanwhile (it is removed all the same).
    engine::core::SceneObject* Get();
    // Destroys every stored object and the root.
    void Release();

private:
    std::string m_name;
    int m_size = 10;
    SceneObjectPoolCtrl* m_poolCtrl = nullptr;
    std::weak_ptr<const void> m_poolCtrlAlive;
    engine::core::Ref<engine::core::SceneObject> m_root;
    engine::core::Ref<engine::core::SceneObject> m_rootParent;
    std::vector<engine::core::Ref<engine::core::SceneObject>> m_SceneObjectList;
};

}  // namespace game::foundation
