#pragma once
// A level of the grid family (four boxes, same colour, 1-2-3-4, number race) from its template on the
// pointer fixture's canvas, wired into the level flow controller as the main scene wires it, with the
// English texts. Cells are touched through the real input path.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/core/component_types.h"
#include "engine/log/log.h"
#include "engine/resources/resource_service.h"
#include "engine/tween/scale_tween.h"
#include "engine/ui/ui_component_types.h"
#include "src/core/game_ctrl.h"
#include "src/core/level_manager.h"
#include "src/foundation/localization.h"
#include "src/levels/colour_number_components.h"
#include "src/levels/level_components.h"
#include "src/levels/text_button.h"
#include "unit/game/support/level_test_support.h"

namespace level_test {

inline void registerGridLevelTypes() {
    auto& types = engine::core::ComponentTypes::global();
    engine::ui::registerComponentTypes(types);
    game::levels::registerLevelComponents(types);
    game::levels::registerLevelComponentsColourNumber(types);
}

// The slot of LevelManager that holds the level of type L.
using LevelSlot = engine::core::Ref<game::core::LevelBase> game::core::LevelManager::*;

template <class L>
class GridLevelFixture : public PointerFixture {
protected:
    GridLevelFixture(std::string templatePath, game::core::LevelType type, LevelSlot slot)
        : templatePath_(std::move(templatePath)), type_(type), slot_(slot) {}

    static void SetUpTestSuite() { registerGridLevelTypes(); }

    void SetUp() override {
        engine::log::Capture log;
        root = engine().template service<engine::resources::ResourceService>().instantiate(templatePath_,
                                                                                           canvasObject);
        ASSERT_NE(root, nullptr);
        ASSERT_TRUE(log.errors().empty()) << log.errors().front();
        level = root->getComponent<L>();
        ASSERT_NE(level, nullptr);
        EXPECT_FALSE(root->activeSelf()) << "a level shows only when it is started";
        game::foundation::Localization::Instance()->SetLanguage("English");
        manager = game::core::LevelManager::Instance();
        manager->*slot_ = level;
        // The flow's scene start (stored progress, menus) is not part of this fixture: only its state is.
        game::core::GameCtrl::Instance()->setEnabled(false);
        steps(1);
    }

    // What the level select does, then the play screen becoming current.
    void startAttempt() {
        manager->StartLevel(0, type_);
        game::core::GameCtrl::Instance()->gameState = game::core::GameState::PlayUI;
    }

    // The clock `frames` frames after the first valid input, when exactly one countdown chain runs (each
    // step takes 0.01 in the controller's float arithmetic, starting in the frame of that input).
    static float clockAfter(int frames) {
        float t = 60;
        for (int i = 0; i < frames; ++i) t = std::max(t - 0.01f, 0.0f);
        return t;
    }

    static engine::core::SceneObject& objectOf(const engine::core::Ref<game::levels::TextButton>& cell) {
        return cell->sceneObject();
    }
    static float scaleOf(const engine::core::Ref<game::levels::TextButton>& cell) {
        return objectOf(cell).localScale().x;
    }
    static std::string labelOf(const engine::core::Ref<game::levels::TextButton>& cell) {
        return cell->text->text();
    }
    static engine::core::Colour faceOf(const engine::core::Ref<game::levels::TextButton>& cell) {
        return cell->image->colour();
    }
    // The finger lands on the cell in one frame and lifts in the next.
    void tapCell(const engine::core::Ref<game::levels::TextButton>& cell) { tap(centreOf(objectOf(cell))); }

    engine::core::SceneObject* root = nullptr;
    L* level = nullptr;
    game::core::LevelManager* manager = nullptr;

private:
    std::string templatePath_;
    game::core::LevelType type_;
    LevelSlot slot_;
};

}  // namespace level_test
