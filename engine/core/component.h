#pragma once
// A component: behaviour attached to a scene object, driven by the engine's frame loop.
//
// Lifecycle hooks, as the engine calls them:
//   onCreated         once, the first time the object is active in the hierarchy of a running scene
//                     (at once when added to such an object; for a loaded scene, after the whole
//                     scene is built, so every object's onCreated runs before any beforeFirstFrame)
//   onEnabled         after onCreated, and whenever the component becomes enabled while its object is
//                     active in the hierarchy (its own flag, the object's or an ancestor's active flag)
//   onDisabled        when it stops being enabled-and-active, and before onDestroyed
//   beforeFirstFrame  once, in the first frame in which it is enabled-and-active, before that frame's
//                     everyFrame calls
//   everyFrame        every frame while enabled-and-active (not in the frame it was added in, when it was
//                     added during that frame's updates)
//   afterFrameUpdates every frame after all everyFrame calls, delayed calls, tasks and tweens
//   onDestroyed       when the component or its object is destroyed (at the end of the frame), if
//                     onCreated had run
// The full order of one frame is written down in engine/core/engine.h.
#include <cstdint>
#include <functional>
#include <string>

#include "engine/core/ref.h"
#include "engine/time/stored_call.h"
#include "engine/time/task.h"

namespace engine::core {

class Engine;
class SceneObject;

// Component types the engine looks for on every object in every frame (layout, hit tests, drawing)
// specialise this with a bit of their own, which their constructor marks: finding them is then a bit
// test instead of a dynamic_cast. Not inherited: a subclass is found through its base's bit only.
template <class T>
struct IndexedKind {
    static constexpr bool indexed = false;
};
// The bits handed out, one for each indexed type, kept together so that no two share one.
namespace kind_bit {
inline constexpr uint32_t rectTransform = 1u << 0;
inline constexpr uint32_t canvas = 1u << 1;
inline constexpr uint32_t graphic = 1u << 2;
inline constexpr uint32_t gridLayout = 1u << 3;
}  // namespace kind_bit

class Component : public LiveObject {
public:
    Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;
    ~Component() override;

    SceneObject& sceneObject() const { return *object_; }
    // Null for a component of an object that is not in a running engine (a template).
    Engine* engine() const;
    const std::string& objectName() const;

    bool enabled() const { return enabled_; }
    void setEnabled(bool on);
    // Enabled, and its object active in the hierarchy.
    bool isActiveAndEnabled() const;

    // Deferred to the end of the frame.
    void destroy();
    bool isDestroyPending() const { return destroyPending_; }

    // This component is a T (only for T with an IndexedKind bit).
    template <class T>
    bool isKind() const {
        return (kinds_ & IndexedKind<T>::bit) != 0;
    }

    // Delayed calls: `call` runs once on the frame thread, in the first frame (after this one) whose
    // start, in scaled game time, is at least `seconds` from now. Cancelled when the component goes.
    void callAfter(double seconds, time::StoredCall call);
    template <class C>
    void callAfter(double seconds, void (C::*member)()) {
        C* self = static_cast<C*>(this);
        callAfter(seconds, [self, member] { (self->*member)(); });
    }
    void cancelDelayedCalls();
    bool hasDelayedCalls() const;

    // Stepwise tasks: the first step runs at once, inside this call; the task is stopped when the
    // component is destroyed.
    time::TaskId startTask(time::Task task);
    void stopTask(time::TaskId id);
    void stopAllTasks();

protected:
    void markKind(uint32_t bit) { kinds_ |= bit; }

    virtual void onCreated() {}
    virtual void onEnabled() {}
    virtual void onDisabled() {}
    virtual void beforeFirstFrame() {}
    virtual void everyFrame() {}
    virtual void afterFrameUpdates() {}
    virtual void onDestroyed() {}

private:
    friend class SceneObject;
    friend class Engine;
    friend class ObjectCopier;

    SceneObject* object_ = nullptr;
    uint32_t kinds_ = 0;
    bool enabled_ = true;
    bool created_ = false;
    bool enabledCalled_ = false;
    bool started_ = false;
    bool destroyPending_ = false;

    void runCreated();
    void runEnabled();
    void runDisabled();
    void runStart();
    void runEveryFrame() { everyFrame(); }
    void runAfterFrameUpdates() { afterFrameUpdates(); }
    void runDestroyed();
};

}  // namespace engine::core
