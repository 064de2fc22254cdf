#pragma once
// A fixed answer, for headless runs (reachable, so the store checks talk to whatever endpoint the
// configuration names) and for --offline (not reachable).
#include "engine/device/network_reachability.h"

namespace engine::device {

class NullNetworkReachability : public NetworkReachability {
public:
    explicit NullNetworkReachability(bool reachable) : reachable_(reachable) {}
    bool reachable() const override { return reachable_; }

private:
    bool reachable_;
};

}  // namespace engine::device
