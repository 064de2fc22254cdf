#pragma once
// The engine's native bridge: the desktop one until the app (or a test) installs another.
#include <memory>

#include "engine/core/engine.h"
#include "src/platform/native_bridge.h"

namespace game::platform {

class NativeBridgeService : public engine::core::EngineService {
public:
    explicit NativeBridgeService(engine::core::Engine& engine);

    NativeBridge& bridge() { return *bridge_; }
    // A null bridge puts the desktop one back.
    void setBridge(std::shared_ptr<NativeBridge> bridge);

private:
    std::shared_ptr<NativeBridge> bridge_;
};

}  // namespace game::platform
