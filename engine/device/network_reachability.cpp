#include "engine/device/network_reachability.h"

#include "engine/device/desktop/desktop_network_reachability.h"

namespace engine::device {

NetworkReachabilityService::NetworkReachabilityService(core::Engine&)
    : backend_(std::make_shared<DesktopNetworkReachability>()) {}

void NetworkReachabilityService::setBackend(std::shared_ptr<NetworkReachability> backend) {
    backend_ = backend ? std::move(backend) : std::make_shared<DesktopNetworkReachability>();
}

}  // namespace engine::device
