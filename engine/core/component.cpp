/*
 * Turns changes of state into lifecycle hooks, with flags that let onDisabled run only after
 * onEnabled, and passes delayed calls, tasks and destruction on to the engine. Enabling only
 * queues the first start, which the engine's frame step runs later. Without an engine, delayed
 * calls and tasks are dropped.
 */
#include "engine/core/component.h"

#include "engine/core/engine.h"
#include "engine/core/scene.h"
#include "engine/core/scene_object.h"

namespace engine::core {

Component::~Component() {
    endLife();
    if (Engine* e = engine()) {
        // Both services are given this raw address as the owner, so entries left behind would
        // refer to a freed component.
        e->timers().cancelOwner(this);
        e->tasks().stopOwner(this);
    }
}

Engine* Component::engine() const {
    if (!object_) return nullptr;
    return object_->engine();
}

const std::string& Component::objectName() const {
    return object_->name();
}

bool Component::isActiveAndEnabled() const {
    return enabled_ && !destroyPending_ && object_ && object_->activeInHierarchy();
}

void Component::setEnabled(bool on) {
    if (enabled_ == on) return;
    enabled_ = on;
    if (!object_ || !object_->isLive() || !object_->activeInHierarchy() || !created_) return;
    if (on)
        runEnabled();
    else
        runDisabled();
}

void Component::destroy() {
    if (destroyPending_) return;
    destroyPending_ = true;
    // Outside a frame and any teardown this frees the component at once, so nothing after it may
    // touch a member.
    if (Engine* e = engine()) e->deferDestroy(*this);
}

void Component::callAfter(double seconds, time::StoredCall call) {
    Engine* e = engine();
    if (!e) return;
    e->timers().schedule(seconds, std::move(call), {nullptr, lifeToken(), this});
}

void Component::cancelDelayedCalls() {
    if (Engine* e = engine()) e->timers().cancelOwner(this);
}

bool Component::hasDelayedCalls() const {
    Engine* e = engine();
    return e && e->timers().hasPending(this);
}

time::TaskId Component::startTask(time::Task task) {
    Engine* e = engine();
    if (!e || destroyPending_) return 0;
    return e->tasks().start(std::move(task), this);
}

void Component::stopTask(time::TaskId id) {
    if (Engine* e = engine()) e->tasks().stop(id);
}

void Component::stopAllTasks() {
    if (Engine* e = engine()) e->tasks().stopOwner(this);
}

void Component::runCreated() {
    if (created_) return;
    created_ = true;
    onCreated();
}

void Component::runEnabled() {
    if (enabledCalled_ || destroyPending_) return;
    // Set before the hook, so that an onEnabled which disables its own component still gets
    // onDisabled.
    enabledCalled_ = true;
    onEnabled();
    // Disabling and enabling again before the start queues it twice; started_ makes the second
    // runStart do nothing.
    if (!started_)
        if (Engine* e = engine()) e->queueStart(*this);
}

void Component::runDisabled() {
    if (!enabledCalled_) return;
    enabledCalled_ = false;
    onDisabled();
}

void Component::runStart() {
    if (started_) return;
    started_ = true;
    beforeFirstFrame();
}

void Component::runDestroyed() {
    runDisabled();
    if (created_) onDestroyed();
}

}  // namespace engine::core
