#pragma once
// Copying subtrees and the calls that scene data wires to component methods.
#include <functional>
#include <unordered_map>

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace engine::core {

// Original → copy, for objects and components of a subtree being copied.
class CopyMap {
public:
    void add(const LiveObject* original, LiveObject* copy) { map_[original] = copy; }
    LiveObject* find(const LiveObject* original) const {
        auto it = map_.find(original);
        return it == map_.end() ? nullptr : it->second;
    }
    // A reference into the copied subtree points at the copy; one outside it stays.
    template <class T>
    Ref<T> remap(const Ref<T>& ref) const {
        T* target = ref.get();
        if (!target) return {};
        if (LiveObject* copy = find(target)) return Ref<T>(static_cast<T*>(copy));
        return ref;
    }

private:
    std::unordered_map<const LiveObject*, LiveObject*> map_;
};

// A method of a component, wired in scene data. Calling it does nothing once the component is gone;
// a copy of the subtree calls the copy of the component.
struct WiredCall {
    Ref<Component> target;
    std::function<void(Component&)> invoke;

    explicit operator bool() const { return static_cast<bool>(invoke); }
    void operator()() const {
        if (Component* c = target.get()) invoke(*c);
    }
    WiredCall remapped(const CopyMap& map) const { return {map.remap(target), invoke}; }
};

}  // namespace engine::core
