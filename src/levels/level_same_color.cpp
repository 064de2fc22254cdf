/*
 * Runs the matching grid: ResetLevel prepares score, cycle and first deal, after which control
 * comes in through the callbacks that InitTBList gives the cells. A touch reaches OnTbDown, which
 * steps the colour of that cell and lets JudgeSame compare the whole list; a match scores and
 * deals again. The board is held nowhere but in the cells' images, so reading a face colour is
 * reading the state of the game.
 */
#include "src/levels/level_same_color.h"

#include <algorithm>

#include "engine/core/component_types.h"
#include "engine/core/engine.h"
#include "engine/log/log.h"
#include "src/core/level_manager.h"
#include "src/foundation/localization.h"
#include "src/foundation/sound_manager.h"
#include "src/levels/level_colours.h"

namespace game::levels {

namespace {
// A cell without an image reads as the default colour, so two such cells compare equal.
engine::core::Colour FaceColour(const TextButton& cell) {
    return cell.image ? cell.image->colour() : engine::core::Colour{};
}
}  // namespace

void LevelSameColor::ResetLevel() {
    score = 0;
    UpdateScore();
    // The cycle has to be filled before the deal, because GetRandomColor has nothing to pick from
    // while colorList is empty.
    InitColorList();
    InitTBList();
}

void LevelSameColor::InitColorList() {
    using namespace level_colours;
    colorList = {red, green, yellow, blue};
}

void LevelSameColor::InitTBList() {
    for (int i = 0; i < static_cast<int>(tbList.size()); ++i) {
        TextButton* cell = tbList[static_cast<size_t>(i)].get();
        if (!cell) continue;
        if (cell->image) cell->image->setColour(GetRandomColor());
        // Each callback keeps its own copy of `i`, so a cell reports its place in tbList, and the
        // Ref is checked at every touch before the level is used.
        cell->Init("", [self = engine::core::Ref<LevelSameColor>(this), i] {
            if (LevelSameColor* level = self.get()) level->OnTbDown(i);
        });
    }
}

engine::core::Colour LevelSameColor::GetRandomColor() {
    if (colorList.empty()) {
        engine::log::error("LevelSameColor has no colours before its first reset");
        return {};
    }
    return colorList[static_cast<size_t>(engine()->random().range(0, static_cast<int>(colorList.size())))];
}

engine::core::Colour LevelSameColor::GetNextColor(engine::core::Colour curColor) const {
    if (colorList.empty()) return {};
    const auto it = std::find(colorList.begin(), colorList.end(), curColor);
    // Blue, the last entry, wraps round to red, while red at index 0 moves on to green.
    if (it == colorList.end() || it + 1 == colorList.end()) return colorList.front();
    return *(it + 1);
}

void LevelSameColor::JudgeSame() {
    // Comparing neighbours is enough because equality carries along the list: four cells need
    // three comparisons. An unset cell ends the check without a point.
    for (size_t i = 0; i + 1 < tbList.size(); ++i) {
        const TextButton* cell = tbList[i].get();
        const TextButton* next = tbList[i + 1].get();
        if (!cell || !next || !(FaceColour(*cell) == FaceColour(*next))) return;
    }
    AddScore();
    InitTBList();
}

void LevelSameColor::AddScore() {
    score += 1;
    foundation::SoundManager::Instance()->PlayAudio("tip1", false, 1.0f);
    UpdateScore();
}

void LevelSameColor::UpdateScore() {
    if (scoreText)
        scoreText->setText(foundation::Localization::Instance()->GetFormatString("sameColorCount", score));
}

void LevelSameColor::OnTbDown(int index) {
    core::LevelManager* manager = core::LevelManager::Instance();
    // Only a touch made while the game is not playing may call UpdateLevelTime; a second call
    // would run a second countdown beside the first.
    if (!manager->isPlaying) manager->UpdateLevelTime();
    TextButton* cell = tbList[static_cast<size_t>(index)].get();
    if (cell && cell->image) cell->image->setColour(GetNextColor(cell->image->colour()));
    JudgeSame();
}

void LevelSameColor::describe(engine::core::ComponentTypes& types) {
    auto builder = types.add<LevelSameColor>("LevelSameColor");
    core::LevelBase::describeLevelFields(builder);
    builder.field("scoreText", &LevelSameColor::scoreText)
        .field("tbList", &LevelSameColor::tbList)
        .field("colorList", &LevelSameColor::colorList);
}

}  // namespace game::levels
