#pragma once
// The engine's store bridge: one that logs each request as one plain line until the store services
// (or a test) install the real one.
#include <memory>

#include "engine/core/engine.h"
#include "src/platform/store_bridge.h"

namespace game::platform {

class StoreBridgeService : public engine::core::EngineService {
public:
    explicit StoreBridgeService(engine::core::Engine& engine);

    StoreBridge& bridge() { return *bridge_; }
    // A null bridge puts the logging one back.
    void setBridge(std::shared_ptr<StoreBridge> bridge);

private:
    std::shared_ptr<StoreBridge> bridge_;
};

}  // namespace game::platform
