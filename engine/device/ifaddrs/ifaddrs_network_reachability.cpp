// The desktop's reachability: some network interface other than loopback is up and has an IPv4 or
// IPv6 address.
#include <ifaddrs.h>
#include <net/if.h>
#include <sys/socket.h>

#include "engine/device/network_reachability.h"

namespace engine::device {
namespace {

class InterfaceReachability : public NetworkReachability {
public:
    bool reachable() const override {
        ifaddrs* list = nullptr;
        if (::getifaddrs(&list) != 0) return false;
        bool found = false;
        for (const ifaddrs* entry = list; entry && !found; entry = entry->ifa_next) {
            if (!entry->ifa_addr) continue;
            const int family = entry->ifa_addr->sa_family;
            const unsigned flags = entry->ifa_flags;
            found = (family == AF_INET || family == AF_INET6) && (flags & IFF_UP) && (flags & IFF_RUNNING) &&
                    !(flags & IFF_LOOPBACK);
        }
        ::freeifaddrs(list);
        return found;
    }
};

}  // namespace

std::shared_ptr<NetworkReachability> makeNetworkReachability() {
    return std::make_shared<InterfaceReachability>();
}

}  // namespace engine::device
