// The browser's reachability: navigator.onLine. Where there is no navigator (Node), the answer is
// "reachable", as a headless desktop run's is.
#include <emscripten/emscripten.h>

#include "engine/device/network_reachability.h"

namespace engine::device {
namespace {

EM_JS(int, ravo_navigator_on_line, (),
      { return typeof navigator == 'undefined' || navigator.onLine ? 1 : 0; });

class BrowserReachability : public NetworkReachability {
public:
    bool reachable() const override { return ravo_navigator_on_line() != 0; }
};

}  // namespace

std::shared_ptr<NetworkReachability> makeNetworkReachability() {
    return std::make_shared<BrowserReachability>();
}

}  // namespace engine::device
