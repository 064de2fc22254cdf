#pragma once
// The base of every level: the contract between a level and the level flow controller. The controller
// sets the type, resets and starts the level (both may run while its object is still inactive) and
// reads `score` when the result screen opens; the level raises `score` itself as the player scores.
#include "engine/core/component.h"
#include "engine/core/component_types.h"
#include "src/core/level_type.h"

namespace game::core {

class LevelBase : public engine::core::Component {
public:
    LevelType levelType = LevelType::LevelClickOnTheButton;
    int score = 0;
    int targetScore = 0;

    // Back to the initial state with a score of 0; every level clears its own state as well.
    virtual void ResetLevel();
    // Begins the level's own play; nothing by default.
    virtual void StartLevel();

    void AddScore(int _score);

    // The fields every level type shares, for the registry description of level type L.
    template <class L>
    static void describeLevelFields(engine::core::ComponentTypeBuilder<L>& builder) {
        builder.template field<LevelType>("levelType", &L::levelType)
            .template field<int>("score", &L::score)
            .template field<int>("targetScore", &L::targetScore);
    }
    static void describe(engine::core::ComponentTypes& types);
};

}  // namespace game::core
