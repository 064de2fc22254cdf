/*
 * Chooses the back-end that reachable() asks, at construction and on each later switch.
 */
#include "engine/device/network_reachability.h"

namespace engine::device {

NetworkReachabilityService::NetworkReachabilityService(core::Engine&) : backend_(makeNetworkReachability()) {}

void NetworkReachabilityService::setBackend(std::shared_ptr<NetworkReachability> backend) {
    // reachable() dereferences backend_ unchecked, so a null is replaced here.
    backend_ = backend ? std::move(backend) : makeNetworkReachability();
}

}  // namespace engine::device
