/*
 * Drives one cell through its states None, Egg and Bomb. The level sets the content through
 * UpdateItem; taps arrive at OnButtonPress, and a bomb left alone goes through HideBomb back to
 * None. The delayed call and the one reused scale tween are shared by these paths, so UpdateItem
 * clears both before it shows anything new.
 */
#include "src/levels/level_eggs_item.h"

#include <memory>

#include "engine/core/component_types.h"
#include "engine/core/scene_object.h"
#include "engine/log/log.h"
#include "engine/tween/tween_event.h"
#include "src/core/level_manager.h"
#include "src/levels/level_eggs.h"

namespace game::levels {

namespace {

constexpr double kShowSeconds = 0.3;
constexpr double kHideBombSeconds = 0.5;

}  // namespace

void LevelEggsItem::beforeFirstFrame() {
    if (button)
        button->onClick().addListener([self = engine::core::Ref<LevelEggsItem>(this)] {
            // The listener holds a Ref and looks the cell up at each click, so it does nothing
            // once the cell is gone.
            if (LevelEggsItem* item = self.get()) item->OnButtonPress();
        });
    else
        engine::log::error("LevelEggsItem has no button on " + sceneObject().path());
}

void LevelEggsItem::InitItem(LevelEggs* li) {
    levelEggs = li;
}

void LevelEggsItem::UpdateItem(EggsItemState eis) {
    cancelDelayedCalls();
    // Growth has to stop too: an egg smashed 0.1 s into its 0.3 s growth would otherwise go on
    // growing after the None case set the scale to 0.
    StopIconTween();
    switch (eis) {
        case EggsItemState::Bomb:
            if (itemIcon && levelEggs) itemIcon->setSprite(levelEggs->GetBombIcon());
            TweenIconScale(1, kShowSeconds);
            // The timer starts together with the growth. With the default 3.8 s and a 0.5 s
            // shrink, an unstruck bomb frees its cell after about 4.3 s.
            callAfter(bombDurTime, &LevelEggsItem::HideBomb);
            break;
        case EggsItemState::Egg:
            if (itemIcon && levelEggs) itemIcon->setSprite(levelEggs->GetRandomEggIcon());
            TweenIconScale(1, kShowSeconds);
            break;
        case EggsItemState::None:
            if (itemIcon) itemIcon->sceneObject().setLocalScale({0, 0, 0});
            break;
    }
    itemState = eis;
}

void LevelEggsItem::OnButtonPress() {
    switch (itemState) {
        case EggsItemState::Bomb:
            engine::log::plain("砸到炸弹");
            // Dropping the pending HideBomb is what makes a struck bomb stay, as the state remains
            // Bomb. Once the shrink has begun there is no timer left to drop, and the cell still
            // empties.
            cancelDelayedCalls();
            if (PictureFlash* flash = explodeFlash.get()) flash->Play();
            break;
        case EggsItemState::Egg: {
            if (PictureFlash* flash = smashFlash.get()) flash->Play();
            // The cell is emptied at once, so a second tap falls into the None case and scores
            // nothing.
            UpdateItem(EggsItemState::None);
            engine::log::plain("砸蛋");
            core::LevelManager* manager = core::LevelManager::Instance();
            // Started only when no play is running, because a second call would run a second
            // clock.
            if (!manager->isPlaying) manager->UpdateLevelTime();
            if (LevelEggs* level = levelEggs.get()) {
                level->score += 1;
                level->UpdateScoreText();
            }
            break;
        }
        case EggsItemState::None:
            engine::log::plain("空状态");
            break;
    }
}

void LevelEggsItem::HideBomb() {
    engine::tween::ScaleTween* tween = TweenIconScale(0, kHideBombSeconds);
    if (!tween) return;
    // The state stays Bomb until the shrink ends, so the spawner cannot choose this cell while the
    // bomb is still visible.
    tween->finished().add([self = engine::core::Ref<LevelEggsItem>(this)] {
        if (LevelEggsItem* item = self.get()) item->UpdateItem(EggsItemState::None);
    });
}

engine::tween::ScaleTween* LevelEggsItem::TweenIconScale(float to, double seconds) {
    engine::ui::Image* icon = itemIcon.get();
    if (!icon) return nullptr;
    engine::core::SceneObject& object = icon->sceneObject();
    // The tween component is added to the icon on first use and reused for later runs.
    if (!tweener) tweener = object.addComponent<engine::tween::ScaleTween>();
    engine::tween::ScaleTween* tween = tweener.get();
    // StopIconTween may have left the tween disabled.
    tween->setEnabled(true);
    // A fresh event: listeners of the last run must not fire for this one.
    tween->setFinished(std::make_shared<engine::tween::TweenEvent>());
    tween->setDuration(seconds);
    tween->setFrom(object.localScale());
    tween->setTo(to);
    tween->playForward();
    return tween;
}

void LevelEggsItem::StopIconTween() {
    if (engine::tween::ScaleTween* tween = tweener.get()) {
        tween->setEnabled(false);
        tween->setFinished(nullptr);
    }
}

// `tweener` and `levelEggs` are not described, as TweenIconScale and InitItem fill them at run
// time.
void LevelEggsItem::describe(engine::core::ComponentTypes& types) {
    types.add<LevelEggsItem>("LevelEggsItem")
        .field("itemState", &LevelEggsItem::itemState)
        .field("itemIcon", &LevelEggsItem::itemIcon)
        .field("button", &LevelEggsItem::button)
        .field("id", &LevelEggsItem::id)
        .field("smashFlash", &LevelEggsItem::smashFlash)
        .field("explodeFlash", &LevelEggsItem::explodeFlash)
        .field("bombDurTime", &LevelEggsItem::bombDurTime);
}

}  // namespace game::levels
