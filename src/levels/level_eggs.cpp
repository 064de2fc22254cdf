/*
 * Runs the egg field: it deals the opening eggs, refills empty cells while the level clock runs,
 * and picks the pictures. The cells are LevelEggsItem objects that hold their own state; a smashed
 * egg adds to this level's score and calls UpdateScoreText from the cell. ResetLevel must empty
 * the cells before it deals, because eggs go only into cells whose state is None.
 */
#include "src/levels/level_eggs.h"

#include <string>

#include "engine/core/component_types.h"
#include "engine/core/engine.h"
#include "engine/log/log.h"
#include "src/core/level_manager.h"
#include "src/levels/level_eggs_item.h"

namespace game::levels {

namespace {

constexpr float kBombChance = 0.15f;

}  // namespace

void LevelEggs::ResetLevel() {
    score = 0;
    UpdateScoreText();
    ResetItemToNone();
    // The upper bound is exclusive, so this gives 1 or 2. Each placed egg changes its cell's
    // state, so the second egg cannot pick the same cell.
    const int eggs = engine()->random().range(1, 3);
    for (int i = 0; i < eggs; ++i)
        if (LevelEggsItem* item = GetRandomNoneStateLevelEggItem()) item->UpdateItem(EggsItemState::Egg);
}

void LevelEggs::StartLevel() {}

void LevelEggs::ResetItemToNone() {
    for (const auto& ref : itemList) {
        if (LevelEggsItem* item = ref.get()) {
            // The cell needs its level before it shows an egg or a bomb, since UpdateItem takes
            // the pictures from it.
            item->InitItem(this);
            item->UpdateItem(EggsItemState::None);
        }
    }
}

void LevelEggs::UpdateScoreText() {
    if (scoreText) scoreText->setText(std::to_string(score));
}

LevelEggsItem* LevelEggs::GetRandomNoneStateLevelEggItem() {
    std::vector<LevelEggsItem*> empty;
    for (const auto& ref : itemList)
        if (LevelEggsItem* item = ref.get(); item && item->itemState == EggsItemState::None)
            empty.push_back(item);
    if (empty.empty()) return nullptr;
    return empty[static_cast<size_t>(engine()->random().range(0, static_cast<int>(empty.size())))];
}

std::string LevelEggs::GetRandomEggIcon() {
    if (eggsIconSpriteList.empty()) {
        engine::log::error("LevelEggs has no egg pictures in eggsIconSpriteList");
        return {};
    }
    const int pick = engine()->random().range(0, static_cast<int>(eggsIconSpriteList.size()));
    return eggsIconSpriteList[static_cast<size_t>(pick)];
}

void LevelEggs::afterFrameUpdates() {
    if (!core::LevelManager::Instance()->isPlaying) return;
    // The frame that uses up the wait still returns, and the next one spawns: with 0.2 s frames,
    // 0.5 goes to 0.3, 0.1 and -0.1, and the fourth frame fills a cell.
    if (curSpawnCDTime > 0) {
        curSpawnCDTime -= static_cast<float>(engine()->clock().deltaTime());
        return;
    }
    if (LevelEggsItem* item = GetRandomNoneStateLevelEggItem())
        item->UpdateItem(engine()->random().value01() > kBombChance ? EggsItemState::Egg
                                                                    : EggsItemState::Bomb);
    // The wait restarts even when no cell was empty, so a full field is tried again only after
    // another spawnCDTime.
    curSpawnCDTime = spawnCDTime;
}

void LevelEggs::describe(engine::core::ComponentTypes& types) {
    auto builder = types.add<LevelEggs>("LevelEggs");
    core::LevelBase::describeLevelFields(builder);
    builder.field("scoreText", &LevelEggs::scoreText)
        .field("itemList", &LevelEggs::itemList)
        .field("eggsIconSpriteList", &LevelEggs::eggsIconSpriteList)
        .field("bombSprite", &LevelEggs::bombSprite)
        .field("spawnCDTime", &LevelEggs::spawnCDTime);
}

}  // namespace game::levels
