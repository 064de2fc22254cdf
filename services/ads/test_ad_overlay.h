#pragma once
// The full-screen test ad a simulated network shows: a scene object "TestAdOverlay" on a canvas above
// every other, a label naming the network and the format, and a close button "closeBtn". It covers
// the whole screen and takes every pointer, so the game gets no input while it is up.
#include <functional>
#include <string>

#include "engine/core/component.h"
#include "services/ads/ad_event_journal.h"

namespace services::ads {

class TestAdOverlay : public engine::core::Component {
public:
    static constexpr const char* kObjectName = "TestAdOverlay";
    static constexpr int kSortOrder = 10000;

    // A new overlay as a root of the scene that survives loads; `onClose` runs on a click of its button.
    static TestAdOverlay* open(engine::core::Engine& engine, const std::string& network, AdFormat format,
                               std::function<void()> onClose);
    // "AdMob test ad: interstitial".
    static std::string labelFor(const std::string& network, AdFormat format);

    // Takes the overlay away (at the end of the frame).
    void close();

private:
    std::function<void()> onClose_;
};

}  // namespace services::ads
