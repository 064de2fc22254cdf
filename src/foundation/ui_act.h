#pragma once
// An action that animates one widget with a tween: the leaves of action trees. It adds the tween's
// ease curve and loop style to Act; the concrete actions animate colour, local position and scale.
// Each Play adds a new tween to the widget's scene object and reports the action's finish when that
// tween raises its finished event. Loop and ping-pong tweens never raise it (engine/tween/tween.h),
// so an action with either loop style never finishes.
#include <functional>
#include <string>

#include "engine/core/ref.h"
#include "engine/core/scene_object.h"
#include "engine/log/log.h"
#include "engine/tween/ease.h"
#include "engine/tween/loop_style.h"
#include "engine/ui/rect_transform.h"
#include "src/foundation/act.h"

namespace game::foundation {

class UIAct : public Act {
public:
    void SetEaseType(engine::tween::EaseType type) { easeType = type; }
    void SetLoopStyle(engine::tween::LoopStyle style) { loopStyle = style; }

    engine::tween::EaseType easeType = engine::tween::EaseType::None;
    engine::tween::LoopStyle loopStyle = engine::tween::LoopStyle::Once;

protected:
    // A new tween of type T on the widget's scene object, set up with this action's ease curve, loop
    // style and `duration`; null, with an error line, when the widget is gone.
    template <class T>
    T* AddTween(const engine::core::Ref<engine::ui::RectTransform>& widget, float duration) {
        engine::ui::RectTransform* rect = widget.get();
        if (!rect) {
            engine::log::error("tween action has no widget to animate");
            return nullptr;
        }
        T* tween = rect->sceneObject().template addComponent<T>();
        tween->setEase(easeType);
        tween->setLoopStyle(loopStyle);
        tween->setDuration(ToSeconds(duration));
        return tween;
    }

    // Reports this action's finish; does nothing once the action is gone.
    std::function<void()> FinishListener();
};

}  // namespace game::foundation
