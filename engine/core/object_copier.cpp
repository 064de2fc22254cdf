/*
 * Duplicates an object subtree in three passes. The first builds detached objects and components,
 * recording each original with its copy in a map; the second copies the described fields through
 * that map; the last links the finished tree into a scene and activates it. The order matters: a
 * field may refer to an object later in the tree, whose copy must already be in the map.
 */
#include "engine/core/object_copier.h"

#include "engine/core/component_types.h"
#include "engine/core/type_name.h"
#include "engine/log/log.h"

namespace engine::core {

std::unique_ptr<SceneObject> ObjectCopier::copyTree(
    const SceneObject& source, CopyMap& map, std::vector<std::pair<const Component*, Component*>>& pairs) {
    // No scene and no parent until attach, or until the caller's loop links a child.
    std::unique_ptr<SceneObject> copy(new SceneObject(source.name_, nullptr, nullptr));
    copy->activeSelf_ = source.activeSelf_;
    copy->localPosition_ = source.localPosition_;
    copy->localRotation_ = source.localRotation_;
    copy->localScale_ = source.localScale_;
    map.add(&source, copy.get());
    for (const auto& c : source.components_) {
        // Components and children awaiting destruction are left out, so they get no map entry
        // either.
        if (c->isDestroyPending()) continue;
        const Component& original = *c;
        // typeid of a reference yields the dynamic type, so a derived component is looked up as
        // itself, not as its base.
        const ComponentType* type = ComponentTypes::global().find(typeid(original));
        if (!type) {
            log::error("cannot copy component " + demangledTypeName(typeid(original)) + " of \"" +
                       source.name_ + "\": its type is not registered");
            // Adding no pair here is what lets copyFields use its lookup result without a null
            // check.
            continue;
        }
        std::unique_ptr<Component> made = type->create();
        made->enabled_ = c->enabled_;
        Component* raw = copy->attachComponent(std::move(made));  // detached: no lifecycle yet
        map.add(c.get(), raw);
        pairs.emplace_back(c.get(), raw);
    }
    for (const auto& ch : source.children_) {
        if (ch->isDestroyPending()) continue;
        auto childCopy = copyTree(*ch, map, pairs);
        // Linked directly; setSceneRecursive supplies the scene for the whole tree later.
        childCopy->parent_ = copy.get();
        copy->children_.push_back(std::move(childCopy));
    }
    return copy;
}

SceneObject* ObjectCopier::attach(std::unique_ptr<SceneObject> copy, Scene& scene, SceneObject* parent) {
    // Kept because ownership moves into the parent's or the scene's list below.
    SceneObject* raw = copy.get();
    raw->setSceneRecursive(&scene);
    raw->parent_ = parent;
    if (parent)
        parent->children_.push_back(std::move(copy));
    else
        scene.roots_.push_back(std::move(copy));
    // Comes last, so lifecycle code finds fields, scene and parent already set.
    if (raw->isLive() && raw->activeInHierarchy()) raw->propagateActivation(true);
    return raw;
}

namespace {
void copyFields(const std::vector<std::pair<const Component*, Component*>>& pairs, const CopyMap& map) {
    for (const auto& [from, to] : pairs) {
        const Component& original = *from;
        const ComponentType* type = ComponentTypes::global().find(typeid(original));
        for (const auto& f : type->fields) f.copy(*from, *to, map);
    }
}
}  // namespace

// The parent must belong to a scene. The copy is complete before it is attached, so source may be
// parent itself without the copy being copied again.
SceneObject* ObjectCopier::instantiate(const SceneObject& source, SceneObject& parent) {
    CopyMap map;
    std::vector<std::pair<const Component*, Component*>> pairs;
    auto copy = copyTree(source, map, pairs);
    copyFields(pairs, map);
    return attach(std::move(copy), *parent.scene(), &parent);
}

SceneObject* ObjectCopier::instantiate(const SceneObject& source, Scene& scene) {
    CopyMap map;
    std::vector<std::pair<const Component*, Component*>> pairs;
    auto copy = copyTree(source, map, pairs);
    copyFields(pairs, map);
    return attach(std::move(copy), scene, nullptr);
}

}  // namespace engine::core
