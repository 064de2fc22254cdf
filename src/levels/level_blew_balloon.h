#pragma once
// The balloon level: every tap works the pump and blows the balloon up by one step; the tap after it
// has reached its bursting size pops it for one point, plays a short burst animation in the balloon's
// colour and puts up a new, small balloon of a random colour. The first tap of an attempt starts the
// level clock.
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "src/core/level_base.h"

namespace engine::core {
class ComponentTypes;
}

namespace game::levels {

class LevelBlewBalloon : public core::LevelBase {
public:
    // Its click is wired to OnButtonClick in the scene.
    engine::core::Ref<engine::ui::Button> button;
    // Shows imageUp or imageDown, swapped on every tap.
    engine::core::Ref<engine::ui::Image> buttonImage;
    std::string imageUp;
    std::string imageDown;
    engine::core::Ref<engine::ui::Text> scoreText;
    // Scaled by curSize and tinted with the balloon's colour.
    engine::core::Ref<engine::ui::Image> balloonImage;
    // The burst overlay; its image is disabled while no burst plays.
    engine::core::Ref<engine::ui::Image> balloonExplode;
    // Burst frames in playing order, one every 0.05 s.
    std::vector<std::string> explodeList;

    // Leaves the balloon's colour, the pump sprite and the burst overlay as they are.
    void ResetLevel() override;
    void StartLevel() override;
    void UpdateScoreText();
    void UpdateBalloonSize();
    void OnButtonClick();

    static void describe(engine::core::ComponentTypes& types);

private:
    // Single precision on purpose: with these values a balloon takes exactly 30 taps.
    float startSize = 0.1f;
    float endSize = 1.5f;
    float curSize = 0;
    float addSize = 0.05f;
    int explodeIndex = 0;

    void ShowExplode();
    void NextBalloon();
    engine::core::Colour GetRandomColor();
    void UpdateExplodeImage();
};

}  // namespace game::levels
