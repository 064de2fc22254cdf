#pragma once
// One cell of the egg level. An egg is smashed by a tap (release) for one point; a bomb shrinks away
// by itself 3.8 s after it appeared, unless it is struck first: then it stays and blocks the cell
// until the level is reset. The icon's scale shows the content: 1 shown, 0 empty.
#include <string>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/tween/scale_tween.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "src/levels/eggs_item_state.h"
#include "src/levels/picture_flash.h"

namespace engine::core {
class ComponentTypes;
}

namespace game::levels {

class LevelEggs;

class LevelEggsItem : public engine::core::Component {
public:
    EggsItemState itemState = EggsItemState::None;
    engine::core::Ref<engine::ui::Image> itemIcon;
    // Stays tappable while the cell is empty.
    engine::core::Ref<engine::ui::Button> button;
    // The cell's number in the scene; nothing reads it.
    int id = 0;
    // Looks only: the broken egg flashing up where a smashed egg was, and a struck bomb going off
    // (it stays in the cell all the same).
    engine::core::Ref<PictureFlash> smashFlash;
    engine::core::Ref<PictureFlash> explodeFlash;

    void InitItem(LevelEggs* li);
    // Shows the new content, then takes `eis` as the state. A timer or shrink left over from the
    // cell's previous content is dropped first, so it cannot empty what the cell holds now.
    void UpdateItem(EggsItemState eis);
    // The click handler of `button`.
    void OnButtonPress();
    void HideBomb();

    static void describe(engine::core::ComponentTypes& types);

protected:
    void beforeFirstFrame() override;

private:
    engine::core::Ref<engine::tween::ScaleTween> tweener;
    engine::core::Ref<LevelEggs> levelEggs;
    float bombDurTime = 3.8f;

    // Tweens the icon's scale from where it is to `to` over `seconds`; the new run replaces the last.
    engine::tween::ScaleTween* TweenIconScale(float to, double seconds);
    void StopIconTween();
};

}  // namespace game::levels
