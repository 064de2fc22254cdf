#include "src/platform/store_bridge_service.h"

#include "engine/log/log.h"

namespace game::platform {

namespace {

// Until the store services are in: no title has a store id, and opening only says what was asked.
class LoggingStoreBridge : public StoreBridge {
public:
    std::string GetHYKBGameId(core::EGameType) override { return {}; }
    void OpenOnHYKBApp(const std::string& gameId) override {
        engine::log::plain("store app not available, game page not opened: " + gameId);
    }
};

}  // namespace

StoreBridgeService::StoreBridgeService(engine::core::Engine&)
    : bridge_(std::make_shared<LoggingStoreBridge>()) {}

void StoreBridgeService::setBridge(std::shared_ptr<StoreBridge> bridge) {
    bridge_ = bridge ? std::move(bridge) : std::make_shared<LoggingStoreBridge>();
}

}  // namespace game::platform
