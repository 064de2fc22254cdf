/*
 * Has the player tap numbers in rising order, page after page. InitTbList labels the cells from
 * pageIndex and grows them to full size; OnTbDown accepts only the cell that carries curNumber,
 * shrinks it, and after the last cell schedules InitTbList for the next page. ResetLevel must set
 * pageIndex before it calls InitTbList, since the labels depend on it.
 */
#include "src/levels/level_number.h"

#include <string>

#include "engine/core/component_types.h"
#include "engine/core/scene_object.h"
#include "src/core/level_manager.h"
#include "src/foundation/localization.h"
#include "src/levels/scale_tween_to.h"

namespace game::levels {

namespace {
constexpr double kScaleSeconds = 0.3;
// All cells stay hidden this long between two pages.
constexpr double kNextPageSeconds = 0.3;
}  // namespace

void LevelNumber::ResetLevel() {
    curNumber = 1;
    pageIndex = 0;
    score = 0;
    UpdateScore();
    InitTbList();
}

void LevelNumber::UpdateScore() {
    if (scoreText)
        scoreText->setText(foundation::Localization::Instance()->GetFormatString("number_count", score));
}

void LevelNumber::InitTbList() {
    for (int i = 0; i < static_cast<int>(tbList.size()); ++i) {
        TextButton* cell = tbList[static_cast<size_t>(i)].get();
        if (!cell) continue;
        TweenScaleTo(cell->sceneObject(), 1, kScaleSeconds);
        // Were pageCount 9, cell 0 would show 1 on page 0 and 10 on page 1.
        cell->Init(std::to_string(i + 1 + pageIndex * pageCount),
                   [self = engine::core::Ref<LevelNumber>(this), i] {
                       if (LevelNumber* level = self.get()) level->OnTbDown(i);
                   });
    }
}

void LevelNumber::OnTbDown(int index) {
    // The listener passes the cell index, so the number is worked out here from the current page.
    // A cell already taken has a number below curNumber and counts as a wrong tap.
    if (index + pageIndex * pageCount + 1 != curNumber) {
        if (WrongTapShake* shake = wrongTapShake.get()) shake->Play();
        return;
    }
    core::LevelManager* manager = core::LevelManager::Instance();
    if (!manager->isPlaying) manager->UpdateLevelTime();
    if (TextButton* cell = tbList[static_cast<size_t>(index)].get())
        TweenScaleTo(cell->sceneObject(), 0, kScaleSeconds);
    curNumber += 1;
    score += 1;
    UpdateScore();
    // Order is enforced, so a correct tap on the last cell means the page is done. This relies on
    // tbList holding pageCount cells; otherwise the next page would not begin at curNumber.
    if (index + 1 >= static_cast<int>(tbList.size())) {
        pageIndex += 1;
        callAfter(kNextPageSeconds, &LevelNumber::InitTbList);
    }
}

void LevelNumber::describe(engine::core::ComponentTypes& types) {
    auto builder = types.add<LevelNumber>("LevelNumber");
    core::LevelBase::describeLevelFields(builder);
    builder.field("scoreText", &LevelNumber::scoreText)
        .field("tbList", &LevelNumber::tbList)
        .field("wrongTapShake", &LevelNumber::wrongTapShake);
}

}  // namespace game::levels
