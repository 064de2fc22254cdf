#pragma once
// A listener for one ad of a simulated network, made of the handlers an adapter sets. Handlers run
// on the network's thread: they may only set flags, store handles, log, or hand work to the frame
// thread.
#include <functional>
#include <string>

#include "services/ads/simulated_ad_network.h"

namespace game::ads {

struct AdEventHandlers : services::ads::AdListener {
    std::function<void()> loaded, shown, closed, rewarded;
    std::function<void(const std::string&)> failed;

    void onLoaded() override {
        if (loaded) loaded();
    }
    void onLoadFailed(const std::string& message) override {
        if (failed) failed(message);
    }
    void onShown() override {
        if (shown) shown();
    }
    void onClosed() override {
        if (closed) closed();
    }
    void onRewarded() override {
        if (rewarded) rewarded();
    }
};

}  // namespace game::ads
