#pragma once
// Whether the device has a network connection at all (not whether a given server answers). The
// desktop back-end asks the operating system for its interfaces (ifaddrs/), the browser's asks
// navigator.onLine (web/); the null one gives a fixed answer (headless runs, and --offline, which
// answers "no network").
#include <memory>

#include "engine/core/engine.h"

namespace engine::device {

class NetworkReachability {
public:
    virtual ~NetworkReachability() = default;
    virtual bool reachable() const = 0;
};

// The target's own back-end.
std::shared_ptr<NetworkReachability> makeNetworkReachability();

// The engine's reachability: the target's own back-end until the app (or a test) installs another.
class NetworkReachabilityService : public core::EngineService {
public:
    explicit NetworkReachabilityService(core::Engine& engine);

    bool reachable() const { return backend_->reachable(); }
    // A null back-end puts the target's own back.
    void setBackend(std::shared_ptr<NetworkReachability> backend);

private:
    std::shared_ptr<NetworkReachability> backend_;
};

}  // namespace engine::device
