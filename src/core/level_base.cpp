/*
 * Keeps a level's running score: AddScore changes it by any amount, negative ones included, and
 * ResetLevel returns it to zero.
 */
#include "src/core/level_base.h"

namespace game::core {

void LevelBase::ResetLevel() {
    score = 0;
}

void LevelBase::StartLevel() {}

void LevelBase::AddScore(int _score) {
    score += _score;
}

void LevelBase::describe(engine::core::ComponentTypes& types) {
    auto builder = types.add<LevelBase>("LevelBase");
    describeLevelFields(builder);
}

}  // namespace game::core
