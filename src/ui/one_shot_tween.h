#pragma once
// A tween added to an object for a single run: after it has finished (and its callback has run) it
// removes itself, so repeated animations leave no components behind.
#include <functional>

#include "engine/core/ref.h"
#include "engine/core/scene_object.h"

namespace game::ui {

// A new tween of type T on `object` lasting `seconds`; the caller sets its values and plays it.
template <class T>
T* AddOneShotTween(engine::core::SceneObject& object, double seconds, std::function<void()> onFinished = {}) {
    T* tween = object.addComponent<T>();
    tween->setDuration(seconds);
    tween->finished().add([self = engine::core::Ref<T>(tween), onFinished = std::move(onFinished)] {
        if (onFinished) onFinished();
        if (T* finished = self.get()) finished->destroy();
    });
    return tween;
}

}  // namespace game::ui
