/*
 * Searches the object's components on each call and keeps no pointer between calls, so none can
 * dangle.
 */
#include "engine/tween/tint_target.h"

#include <string>

#include "engine/log/log.h"

namespace engine::tween {

core::Tintable* TintTarget::resolve(const core::SceneObject& object, std::string_view tweenKind) {
    for (size_t i = 0; i < object.componentCount(); ++i) {
        core::Component* c = object.componentAt(i);
        // A graphic about to be destroyed is passed over, so the next one takes its place.
        if (c->isDestroyPending()) continue;
        if (auto* graphic = dynamic_cast<core::Tintable*>(c)) return graphic;
    }
    if (!reported_) {
        reported_ = true;
        log::error(std::string(tweenKind) + " tween on \"" + object.name() + "\" has no graphic to tint");
    }
    return nullptr;
}

}  // namespace engine::tween
