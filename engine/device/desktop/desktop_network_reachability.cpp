/*
 * Walks the interface list from getifaddrs until one entry qualifies; a failed query counts as
 * unreachable.
 */
#include "engine/device/desktop/desktop_network_reachability.h"

#include <ifaddrs.h>
#include <net/if.h>
#include <sys/socket.h>

namespace engine::device {

bool DesktopNetworkReachability::reachable() const {
    ifaddrs* list = nullptr;
    if (::getifaddrs(&list) != 0) return false;
    bool found = false;
    for (const ifaddrs* entry = list; entry && !found; entry = entry->ifa_next) {
        // getifaddrs may list an interface without an address, and the family is read through that
        // pointer.
        if (!entry->ifa_addr) continue;
        const int family = entry->ifa_addr->sa_family;
        const unsigned flags = entry->ifa_flags;
        found = (family == AF_INET || family == AF_INET6) && (flags & IFF_UP) && (flags & IFF_RUNNING) &&
                !(flags & IFF_LOOPBACK);
    }
    ::freeifaddrs(list);
    return found;
}

}  // namespace engine::device
