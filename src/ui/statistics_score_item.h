#pragma once
// A cell for one dated score with a fill bar; an empty cell shows no texts and an empty bar.
#include "engine/core/ref.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace engine::core {
class ComponentTypes;
}

namespace game::ui {

class StatisticsScoreItem : public engine::core::Component {
public:
    engine::core::Ref<engine::ui::Text> scoreText;
    // The year on the first line, month/day on the second.
    engine::core::Ref<engine::ui::Text> dateText;
    // Filled 0 to 1.
    engine::core::Ref<engine::ui::Image> barImage;

    void Init(bool isEmpty, int score, int year, int month, int day, float rate);

    static void describe(engine::core::ComponentTypes& types);
};

}  // namespace game::ui
