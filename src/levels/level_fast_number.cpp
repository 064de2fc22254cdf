/*
 * Keeps a row of digits in queueNumerList and mirrors it into the text slots. A key press reaches
 * OnNumberDown, which compares it with the digit at centerTextIndex; a match scores and lets
 * NextNumber shift the row. The queue is the source of truth and the slots are only its display,
 * so each change to it must be followed by UpdateNumberTextList.
 */
#include "src/levels/level_fast_number.h"

#include <string>

#include "engine/core/component_types.h"
#include "engine/core/engine.h"
#include "engine/log/log.h"
#include "src/core/level_manager.h"
#include "src/foundation/localization.h"

namespace game::levels {

namespace {
// Must equal centerTextIndex, so that the first digit starts in the centre. With more blanks the
// centre would hold -1, which no key sends, and the row could never move.
constexpr int kBlankSlots = 3;
// Together with the blanks this must match the number of text slots, here 3 + 4 = 7, or
// UpdateNumberTextList logs an error and draws nothing.
constexpr int kDigitSlots = 4;
constexpr int kBlank = -1;

int RandomDigit(engine::core::Engine& engine) {
    // The upper bound is exclusive: 0 to 9.
    return engine.random().range(0, 10);
}
}  // namespace

void LevelFastNumber::ResetLevel() {
    score = 0;
    UpdateScore();
    InitDefaultNumber();
    UpdateNumberTextList();
    InitTBList();
}

void LevelFastNumber::UpdateScore() {
    if (scoreText)
        scoreText->setText(foundation::Localization::Instance()->GetFormatString("fast_numberCount", score));
}

void LevelFastNumber::InitDefaultNumber() {
    queueNumerList.clear();
    for (int n = 0; n < kBlankSlots; ++n) queueNumerList.push_back(kBlank);
    for (int n = 0; n < kDigitSlots; ++n) queueNumerList.push_back(RandomDigit(*engine()));
}

void LevelFastNumber::UpdateNumberTextList() {
    if (queueNumerList.size() != numberTextList.size()) {
        engine::log::error("数字列表和text列表数量不同");
        return;
    }
    for (size_t i = 0; i < numberTextList.size(); ++i) {
        engine::ui::Text* slot = numberTextList[i].get();
        if (!slot) continue;
        const int digit = queueNumerList[i];
        slot->setText(digit < 0 ? std::string() : std::to_string(digit));
    }
}

void LevelFastNumber::InitTBList() {
    const int count = static_cast<int>(tbList.size());
    for (int i = 0; i < count; ++i) {
        TextButton* key = tbList[static_cast<size_t>(i)].get();
        if (!key) continue;
        // With ten keys, index 0 gives 1, index 8 gives 9, and the last, index 9, gives 0.
        const int number = i + 1 == count ? 0 : i + 1;
        key->Init(std::to_string(number), [self = engine::core::Ref<LevelFastNumber>(this), number] {
            if (LevelFastNumber* level = self.get()) level->OnNumberDown(number);
        });
    }
}

void LevelFastNumber::OnNumberDown(int number) {
    // Before the first reset has filled the queue there is no centre digit to compare with.
    if (centerTextIndex >= static_cast<int>(queueNumerList.size())) return;
    if (number != queueNumerList[static_cast<size_t>(centerTextIndex)]) {
        if (WrongTapShake* shake = wrongTapShake.get()) shake->Play();
        return;
    }
    core::LevelManager* manager = core::LevelManager::Instance();
    if (!manager->isPlaying) manager->UpdateLevelTime();
    score += 1;
    UpdateScore();
    NextNumber();
}

void LevelFastNumber::NextNumber() {
    // One digit leaves and one enters, so the length stays the same: from -1 -1 -1 4 7 0 2,
    // pressing 4 gives -1 -1 4 7 0 2 and a new digit, with 7 now in the centre.
    if (!queueNumerList.empty()) queueNumerList.erase(queueNumerList.begin());
    queueNumerList.push_back(RandomDigit(*engine()));
    UpdateNumberTextList();
}

void LevelFastNumber::describe(engine::core::ComponentTypes& types) {
    auto builder = types.add<LevelFastNumber>("LevelFastNumber");
    core::LevelBase::describeLevelFields(builder);
    builder.field("tbList", &LevelFastNumber::tbList)
        .field("numberTextList", &LevelFastNumber::numberTextList)
        .field("queueNumerList", &LevelFastNumber::queueNumerList)
        .field("scoreText", &LevelFastNumber::scoreText)
        .field("wrongTapShake", &LevelFastNumber::wrongTapShake);
}

}  // namespace game::levels
