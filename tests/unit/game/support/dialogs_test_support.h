#pragma once
// The screens' test engine with the dialog, promotion and screen adaptation types registered, the
// project's resources and sprites, a panel registry on the root canvas, a product table built from
// the project's catalogue (for a chosen game, or by the application controller the game ships), and a
// store bridge that records what it was asked.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/resources/resource_service.h"
#include "engine/ui/sprite_source.h"
#include "src/core/ravo_game_table.h"
#include "src/platform/store_bridge.h"
#include "src/platform/store_bridge_service.h"
#include "src/ui/dialog_components.h"
#include "src/ui/ui_manager.h"
#include "unit/game/support/screens_test_support.h"
#include "unit/game/support/shipped_main.h"

namespace dialogs_test {

// Store game ids are the title's number plus 100000; every request is kept.
class RecordingStoreBridge : public game::platform::StoreBridge {
public:
    std::string GetHYKBGameId(game::core::EGameType gameType) override {
        return std::to_string(100000 + static_cast<int>(gameType));
    }
    void OpenOnHYKBApp(const std::string& gameId) override { opened.push_back(gameId); }
    std::vector<std::string> opened;
};

class DialogsFixture : public screens_test::ScreensFixture {
protected:
    explicit DialogsFixture(engine::core::Vec2 screen = {750, 1334}) : ScreensFixture(screen) {
        game::ui::registerDialogComponents(engine::core::ComponentTypes::global());
        game.useProjectResources();
        engine.service<engine::ui::SpriteSource>().setResources(
            engine.service<engine::resources::ResourceService>().store());
        engine.service<game::platform::StoreBridgeService>().setBridge(store);
        panels = canvasObject->addComponent<game::ui::UIManager>();
        panels->rootCanvas = canvas;
        panels->canvasScaler = scaler;
    }

    // The project's catalogue for a game and a channel.
    game::core::RavoGameTable& buildTable(game::core::EGameType own, game::core::EChannelType channel) {
        game::core::RavoGameTable& built = table();
        built.ownGameType = own;
        built.channelType = channel;
        built.InitRavoGameData();
        return built;
    }
    // The project's catalogue on a channel, built by the application controller the game ships: the
    // game's own title is the one every installed copy has.
    game::core::RavoGameTable& buildShippedTable(game::core::EChannelType channel) {
        if (!app) app = screens_test::shippedMain(engine);
        EXPECT_NE(app, nullptr) << "the shipped application controller";
        if (app) {
            app->channelType = channel;
            app->InitRavoGameData();
        }
        return table();
    }
    game::core::EGameType shippedGame() const { return app ? app->gameType : game::core::EGameType::None; }
    game::core::RavoGameTable& table() { return engine.service<game::core::RavoGameTable>(); }
    const std::vector<std::string>& opened() const { return game.opener->opened; }

    std::shared_ptr<RecordingStoreBridge> store = std::make_shared<RecordingStoreBridge>();
    game::ui::UIManager* panels = nullptr;
    game::core::Main* app = nullptr;
};

}  // namespace dialogs_test
