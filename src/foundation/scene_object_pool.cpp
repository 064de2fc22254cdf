/*
 * Keeps idle scene objects inactive under a root that is made on demand, appending at the back of
 * a list and handing out from its front. The list holds references that read null once an object
 * is destroyed elsewhere, so each use checks them. After Release the pool can be used again,
 * because the next Recycle makes a new root.
 */
#include "src/foundation/scene_object_pool.h"

#include "engine/core/engine.h"
#include "engine/log/log.h"
#include "src/foundation/scene_object_pool_ctrl.h"

namespace game::foundation {

using engine::core::SceneObject;

SceneObjectPool::SceneObjectPool(const std::string& name, SceneObjectPoolCtrl* ctrl, SceneObject* parent) {
    if (name.empty()) return;
    m_poolCtrl = ctrl;
    if (ctrl) m_poolCtrlAlive = ctrl->LifeToken();
    m_name = name;
    m_rootParent = parent;
}

SceneObject* SceneObjectPool::Root() {
    if (SceneObject* root = m_root.get()) return root;
    SceneObject* root = nullptr;
    if (SceneObject* parent = m_rootParent.get()) {
        root = parent->createChild(m_name);
    } else if (engine::core::Engine* engine = engine::core::Engine::current()) {
        root = engine->activeScene().createObject(m_name);  // the parent is gone: a root of the scene
    } else {
        engine::log::error("no engine is running to hold the pool \"" + m_name + "\"");
        return nullptr;
    }
    root->setLocalPosition({0, 0, 0});
    m_root = root;
    return root;
}

void SceneObjectPool::Recycle(SceneObject* sceneObject) {
    if (!sceneObject) return;
    // Entries whose object was destroyed elsewhere still count here until Get or Release removes
    // them.
    if (static_cast<int>(m_SceneObjectList.size()) > m_size) {
        sceneObject->destroy();
        return;
    }
    SceneObject* root = Root();
    // Without a root the object is left as it was, neither deactivated nor stored.
    if (!root) return;
    sceneObject->setActive(false);
    sceneObject->setParent(root, false);
    m_SceneObjectList.emplace_back(sceneObject);
}

SceneObject* SceneObjectPool::Get() {
    if (m_SceneObjectList.empty()) return nullptr;
    // The pointer is taken out first because erase removes the front reference.
    SceneObject* oldest = m_SceneObjectList.front().get();
    m_SceneObjectList.erase(m_SceneObjectList.begin());
    if (oldest) oldest->setActive(true);
    return oldest;
}

void SceneObjectPool::Release() {
    for (const auto& stored : m_SceneObjectList)
        if (SceneObject* o = stored.get()) o->destroy();
    m_SceneObjectList.clear();
    // Reads m_root directly, since Root() would create a missing root only for it to be destroyed.
    if (SceneObject* root = m_root.get()) root->destroy();
    m_root.reset();
}

}  // namespace game::foundation
