/*
 * Watches a level by comparing its score with lastScore_ after each frame's updates. A rise starts
 * the small bounce, and the first rise that meets the target also starts a larger pop and
 * recolours the text. A fall goes through rest, which clears both animations and takes over the
 * current score, so a score already present when the component is enabled causes no bounce.
 */
#include "src/levels/score_pop.h"

#include <algorithm>

#include "engine/core/component_types.h"
#include "engine/core/engine.h"
#include "engine/core/scene_object.h"
#include "src/core/level_base.h"
#include "src/core/level_manager.h"

namespace game::levels {

namespace {

constexpr double kBounceSeconds = 0.18;
constexpr float kBounceHeight = 0.18f;
constexpr double kReachedSeconds = 0.45;
constexpr float kReachedHeight = 0.6f;

}  // namespace

// The level is looked up on the same object at first use and kept; while none is found, each call
// searches again.
core::LevelBase* ScorePop::level() {
    if (!level_) level_ = sceneObject().getComponent<core::LevelBase>();
    return level_.get();
}

void ScorePop::onEnabled() {
    rest();
}

void ScorePop::rest() {
    engine::ui::Text* text = scoreText.get();
    if (!text) return;
    // The resting colour is captured once only. A later rest can find the text in reachedColour
    // and would otherwise keep that as the normal look.
    if (!haveRestColour_) {
        restColour_ = text->colour();
        haveRestColour_ = true;
    }
    text->setColour(restColour_);
    text->sceneObject().setLocalScale({1, 1, 1});
    bounce_ = {};
    reachedPop_ = {};
    reached_ = false;
    if (const core::LevelBase* shown = level()) lastScore_ = shown->score;
}

void ScorePop::afterFrameUpdates() {
    engine::ui::Text* text = scoreText.get();
    const core::LevelBase* shown = level();
    if (!text || !shown) return;
    // After a drop from 5 to 0, rest has set lastScore_ to 0, so the next test sees no rise.
    if (shown->score < lastScore_) rest();
    if (shown->score > lastScore_) {
        lastScore_ = shown->score;
        bounce_.start(kBounceSeconds, kBounceHeight);
        // The egg level has no target: nothing to reach there.
        if (!reached_ && shown->targetScore > 0 && shown->score >= shown->targetScore &&
            core::LevelManager::Instance()->isPlaying) {
            reached_ = true;
            text->setColour(reachedColour);
            reachedPop_.start(kReachedSeconds, kReachedHeight);
        }
    }
    if (!bounce_.running() && !reachedPop_.running()) return;
    const double delta = engine()->clock().deltaTime();
    // A finished animation yields 1, so the larger one wins. 0.09 s after both start, the bounce
    // is at 1.18 and the other at about 1.35, which is shown. The step that ends the last
    // animation still writes 1, leaving the text at its natural size.
    const float scale = std::max(bounce_.step(delta), reachedPop_.step(delta));
    text->sceneObject().setLocalScale({scale, scale, 1});
}

void ScorePop::describe(engine::core::ComponentTypes& types) {
    types.add<ScorePop>("ScorePop")
        .field("scoreText", &ScorePop::scoreText)
        .field("reachedColour", &ScorePop::reachedColour);
}

}  // namespace game::levels
