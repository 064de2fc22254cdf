#pragma once
// A running game for one of the gesture and gun levels: the project's resources (templates, language
// files, sounds), a canvas of a chosen screen size, the level's template under it, and the level flow
// controller that starts the attempt as the level select would. Input goes through the real path:
// touches queued on the engine's input state, one engine step per frame.
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "engine/audio/audio_clip.h"
#include "engine/core/component_types.h"
#include "engine/input/input_state.h"
#include "engine/resources/resource_service.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_registry.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/event_system.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_component_types.h"
#include "src/core/game_ctrl.h"
#include "src/core/level_manager.h"
#include "src/foundation/localization.h"
#include "src/foundation/sound_manager.h"
#include "src/levels/level_components.h"
#include "src/levels/rotation_gun_components.h"
#include "src/ui/localized_label.h"
#include "unit/game/support/game_test_support.h"
#include "unit/support/pointer_steps.h"

namespace rotation_gun_test {

inline void registerTypesOnce() {
    static const bool registered = [] {
        engine::core::ComponentTypes& types = engine::core::ComponentTypes::global();
        engine::ui::registerComponentTypes(types);
        // The shared pieces on every level (the score bounce, the effects).
        game::levels::registerLevelComponents(types);
        game::levels::registerLevelComponentsRotationGun(types);
        // The hint line of the small-to-big level.
        game::ui::LocalizedLabel::describe(types);
        return true;
    }();
    (void)registered;
}

class LevelFixture {
public:
    explicit LevelFixture(engine::core::Vec2 screen = {750, 1334}) {
        registerTypesOnce();
        game.useProjectResources();
        engine.service<engine::ui::CanvasRegistry>().setScreenSize(screen);
        engine.service<engine::ui::EventSystem>();
        canvasObject = engine.activeScene().createObject("Canvas");
        canvasObject->addComponent<engine::ui::Canvas>();
        canvasObject->addComponent<engine::ui::CanvasScaler>()->setReferenceResolution({750, 1334});
        manager = engine.activeScene().createObject("LevelManager")->addComponent<game::core::LevelManager>();
        game::core::GameCtrl::Instance()->gameState = game::core::GameState::PlayUI;
    }

    // The level's template under the canvas; the level object stays inactive until started.
    template <class L>
    L* load(std::string_view templateName) {
        engine::core::SceneObject* root = engine.service<engine::resources::ResourceService>().instantiate(
            "UI/Panel/" + std::string(templateName), canvasObject);
        EXPECT_NE(root, nullptr) << templateName;
        return root ? root->getComponent<L>() : nullptr;
    }

    // As the level select does: the controller resets, starts and shows the level; its clock waits
    // for the first valid input.
    void start(game::core::LevelBase& level, game::core::LevelType type, int index) {
        levelRef(type) = &level;
        manager->StartLevel(index, type);
        engine.step();
    }

    void queue(engine::input::InputEvent event) {
        engine.service<engine::input::InputState>().queue(std::move(event));
    }
    void step(int frames = 1) { test_support::stepFrames(engine, frames); }
    double gameTime() { return engine.clock().gameTime(); }
    // Steps to the first frame that starts at `seconds` of game time or later.
    void stepUntil(double seconds) {
        while (gameTime() < seconds) engine.step();
    }
    int frame() { return static_cast<int>(engine.clock().frameCount()); }

    // Two fingers side by side about the middle of the screen, `fromDistance` apart, move in `moves`
    // equal frames to `toDistance` apart and lift: a spread when the distance grows, else a pinch.
    void twoFingers(float fromDistance, float toDistance, int moves) {
        const engine::core::Vec2 middle = engine.service<engine::ui::CanvasRegistry>().screenSize() * 0.5f;
        auto at = [&](float distance, float side) {
            return middle + engine::core::Vec2{side * distance / 2, 0};
        };
        queue(engine::input::InputEvent::pointerDown(0, at(fromDistance, -1)));
        queue(engine::input::InputEvent::pointerDown(1, at(fromDistance, 1)));
        step();
        for (int i = 1; i <= moves; ++i) {
            const float distance = fromDistance + (toDistance - fromDistance) * static_cast<float>(i) / moves;
            queue(engine::input::InputEvent::pointerMove(0, at(distance, -1)));
            queue(engine::input::InputEvent::pointerMove(1, at(distance, 1)));
            step();
        }
        queue(engine::input::InputEvent::pointerUp(0, at(toDistance, -1)));
        queue(engine::input::InputEvent::pointerUp(1, at(toDistance, 1)));
        step();
    }

    // Whether an effect channel holds the clip: it was played (a channel keeps its last clip, and the
    // short clips of these levels may end within a frame or two).
    bool hasPlayed(std::string_view name) const {
        for (const auto& channel : game::foundation::SoundManager::Instance()->audioChannels)
            if (channel && channel->clip() && channel->clip()->name() == name) return true;
        return false;
    }

    static std::string scoreLine(std::string_view key, int score) {
        return game::foundation::Localization::Instance()->GetFormatString(key, score);
    }
    static engine::core::Vec2 screenCentreOf(engine::core::SceneObject& object) {
        return engine::ui::RectTransform::of(object).screenCentre();
    }

    game_test::GameTestEngine game;
    engine::core::Engine& engine = game.engine;
    engine::core::SceneObject* canvasObject = nullptr;
    game::core::LevelManager* manager = nullptr;

private:
    engine::core::Ref<game::core::LevelBase>& levelRef(game::core::LevelType type) {
        using game::core::LevelType;
        switch (type) {
            case LevelType::LevelClock:
                return manager->levelClock;
            case LevelType::LevelSmall2Big:
                return manager->levelSmall2Big;
            case LevelType::LevelBig2Small:
                return manager->levelBig2Small;
            default:
                return manager->levelGun;
        }
    }
};

}  // namespace rotation_gun_test
