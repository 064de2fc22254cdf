#pragma once
// Reachable when some network interface other than loopback is up and has an IPv4 or IPv6 address.
#include "engine/device/network_reachability.h"

namespace engine::device {

class DesktopNetworkReachability : public NetworkReachability {
public:
    bool reachable() const override;
};

}  // namespace engine::device
