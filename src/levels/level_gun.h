#pragma once
// The gun level: every click of the fire button is a shot and a point. A shot shows the muzzle flash
// and the resting gun for 0.1 s; when the flash ends the gun shows its kicked-up picture until the
// next shot.
#include <string>

#include "engine/core/ref.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "src/core/level_base.h"

namespace engine::core {
class ComponentTypes;
}

namespace game::levels {

class LevelGun : public core::LevelBase {
public:
    static constexpr double kFlashSeconds = 0.1;

    engine::core::Ref<engine::ui::Text> scoreText;
    engine::core::Ref<engine::ui::Button> gunBtn;
    // The muzzle flash.
    engine::core::Ref<engine::ui::Image> showImage;
    engine::core::Ref<engine::ui::Image> gunImage;
    // Sprite paths: the gun at rest (after a reset and during a flash) and just after a shot.
    std::string gunNormal;
    std::string gunShoot;

    void ResetLevel() override;
    void UpdateScore();
    // The fire button's click.
    void Shoot();
    void ShowShootImage();
    void HideShootImage();

    static void describe(engine::core::ComponentTypes& types);

protected:
    void beforeFirstFrame() override;
};

}  // namespace game::levels
