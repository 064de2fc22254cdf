/*
 * Keeps every cell index in one of two lists, shown or hidden, and moves indices between them as
 * cells are touched. A reset hides all cells, refills the hidden list and draws four from it; each
 * accepted touch then draws one more and gives the touched index back. Cells grow and shrink by a
 * short scale tween, but the lists change at once and decide what counts as shown.
 */
#include "src/levels/level_4_boxs.h"

#include <algorithm>
#include <string>

#include "engine/core/component_types.h"
#include "engine/core/engine.h"
#include "engine/core/scene_object.h"
#include "engine/log/log.h"
#include "src/core/level_manager.h"
#include "src/foundation/localization.h"
#include "src/levels/level_colours.h"
#include "src/levels/scale_tween_to.h"

namespace game::levels {

namespace {
constexpr int kShownCells = 4;
constexpr double kScaleSeconds = 0.1;

bool Contains(const std::vector<int>& list, int value) {
    return std::find(list.begin(), list.end(), value) != list.end();
}

void Remove(std::vector<int>& list, int value) {
    const auto it = std::find(list.begin(), list.end(), value);
    if (it != list.end()) list.erase(it);
}
}  // namespace

// The order matters: InitActiveTB draws from the hidden list that InitTbList fills and takes
// colours from the list that InitColorList fills.
void Level4Boxs::ResetLevel() {
    score = 0;
    UpdateScore();
    InitTbList();
    InitColorList();
    InitActiveTB();
}

void Level4Boxs::InitTbList() {
    unActiveIndexList.clear();
    for (int i = 0; i < static_cast<int>(tbList.size()); ++i) {
        unActiveIndexList.push_back(i);
        TextButton* cell = tbList[static_cast<size_t>(i)].get();
        if (!cell) continue;
        SetScaleAtOnce(cell->sceneObject(), 0);
        // The callback holds a Ref and checks it, so a touch does nothing once the level can no
        // longer be reached through it.
        cell->Init("", [self = engine::core::Ref<Level4Boxs>(this), i] {
            if (Level4Boxs* level = self.get()) level->OnTbDown(i);
        });
    }
}

void Level4Boxs::InitColorList() {
    using namespace level_colours;
    colorList = {red, yellow, green, cyan, blue, magenta};
}

void Level4Boxs::InitActiveTB() {
    activeIndexList.clear();
    for (int n = 0; n < kShownCells; ++n) GetNextActiveTB();
}

void Level4Boxs::GetNextActiveTB() {
    if (unActiveIndexList.empty()) {
        engine::log::error("Level4Boxs has no hidden cell left to show");
        return;
    }
    // The random number is a position in the hidden list, not a cell index; k is the cell found
    // there. The position is needed again below to erase the entry.
    const int position = engine()->random().range(0, static_cast<int>(unActiveIndexList.size()));
    const int k = unActiveIndexList[static_cast<size_t>(position)];
    // The cycle moves on for every cell shown, whether or not the scene gave it a face.
    const engine::core::Colour colour = GetNextColor();
    if (TextButton* cell = tbList[static_cast<size_t>(k)].get()) {
        TweenScaleTo(cell->sceneObject(), 1, kScaleSeconds);
        if (cell->image) cell->image->setColour(colour);
    }
    activeIndexList.push_back(k);
    unActiveIndexList.erase(unActiveIndexList.begin() + position);
}

// The first colour after construction serves 10 cells: the counter climbs from 0 to 10 while the
// index stays 0. The 11th call sets the counter back to 0 and moves to the next colour, which that
// call already returns, so each later colour serves 11 cells. After the last colour the index
// wraps to the first.
engine::core::Colour Level4Boxs::GetNextColor() {
    if (colorList.empty()) {
        engine::log::error("Level4Boxs has no colours before its first reset");
        return {};
    }
    if (curColorShowTime < colorShowTime) {
        curColorShowTime += 1;
    } else {
        curColorShowTime = 0;
        colorIndex = (colorIndex + 1) % static_cast<int>(colorList.size());
    }
    return colorList[static_cast<size_t>(colorIndex)];
}

void Level4Boxs::UpdateScore() {
    if (countText)
        countText->setText(foundation::Localization::Instance()->GetFormatString("boxes_count", score));
}

void Level4Boxs::OnTbDown(int index) {
    // A touched cell leaves the shown list at once, so a second touch while it is still shrinking
    // scores nothing.
    if (!Contains(activeIndexList, index)) return;
    core::LevelManager* manager = core::LevelManager::Instance();
    // The first scoring touch starts the level clock; later ones find it running.
    if (!manager->isPlaying) manager->UpdateLevelTime();
    if (TextButton* cell = tbList[static_cast<size_t>(index)].get())
        TweenScaleTo(cell->sceneObject(), 0, kScaleSeconds);
    score += 1;
    UpdateScore();
    // The touched cell is still in the shown list here, so the new one is always another cell.
    GetNextActiveTB();
    // With five cells, 0 to 3 shown and 4 hidden, touching 2 shows 4 and leaves 0, 1, 3, 4 shown
    // and 2 hidden.
    Remove(activeIndexList, index);
    unActiveIndexList.push_back(index);
}

void Level4Boxs::describe(engine::core::ComponentTypes& types) {
    auto builder = types.add<Level4Boxs>("Level4Boxs");
    core::LevelBase::describeLevelFields(builder);
    builder.field("tbList", &Level4Boxs::tbList).field("countText", &Level4Boxs::countText);
}

}  // namespace game::levels
