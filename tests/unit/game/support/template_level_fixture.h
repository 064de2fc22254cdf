#pragma once
// A level from its template on the pointer fixture's canvas, wired into the level flow controller as
// the main scene wires it, with the English texts. The level's family names the component types its
// template needs beside the UI's and those every level shares.
#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "engine/core/component_types.h"
#include "engine/log/log.h"
#include "engine/resources/resource_service.h"
#include "engine/ui/ui_component_types.h"
#include "src/core/game_ctrl.h"
#include "src/core/level_manager.h"
#include "src/foundation/localization.h"
#include "src/levels/level_components.h"
#include "unit/game/support/level_test_support.h"

namespace level_test {

// Registers one family's own component types.
using RegisterFamily = void (*)(engine::core::ComponentTypes&);

// The UI's types, the shared pieces on every level (the score bounce, the effects) and the family's.
inline void registerLevelTypes(RegisterFamily registerFamily) {
    auto& types = engine::core::ComponentTypes::global();
    engine::ui::registerComponentTypes(types);
    game::levels::registerLevelComponents(types);
    registerFamily(types);
}

// The slot of LevelManager that holds the level of type L.
using LevelSlot = engine::core::Ref<game::core::LevelBase> game::core::LevelManager::*;

template <class L, RegisterFamily registerFamily>
class TemplateLevelFixture : public PointerFixture {
protected:
    // `startIndex` is the place in the level select the attempts are started under.
    TemplateLevelFixture(std::string templatePath, game::core::LevelType type, LevelSlot slot,
                         int startIndex = 0)
        : templatePath_(std::move(templatePath)), type_(type), slot_(slot), startIndex_(startIndex) {}

    static void SetUpTestSuite() { registerLevelTypes(registerFamily); }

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
        manager->StartLevel(startIndex_, type_);
        game::core::GameCtrl::Instance()->gameState = game::core::GameState::PlayUI;
    }

    engine::core::SceneObject* root = nullptr;
    L* level = nullptr;
    game::core::LevelManager* manager = nullptr;

private:
    std::string templatePath_;
    game::core::LevelType type_;
    LevelSlot slot_;
    int startIndex_;
};

}  // namespace level_test
