#pragma once
// The floating text of a time penalty: "-3Sec" appears at a world position, rises 60 units in 0.5 s
// and then fades out in 0.2 s. A new penalty restarts the text; the earlier one's tweens run on.
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

namespace engine::core {
class ComponentTypes;
}

namespace game::ui {

class HUDText : public engine::core::Component {
public:
    engine::core::Ref<engine::ui::RectTransform> reduceSecRoot;
    engine::core::Ref<engine::ui::Text> reduceSecText;
    engine::core::Colour reduceSecStartColor{1, 0, 0, 1};
    engine::core::Colour reduceSecEndColor{1, 0, 0, 0};

    void ShowReduceSec(int sec, engine::core::Vec3 pos);

    static void describe(engine::core::ComponentTypes& types);
};

}  // namespace game::ui
