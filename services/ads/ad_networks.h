#pragma once
// The simulated ad networks of one engine: "AdMob", "GDT", "TT" and "VideoAds", each made on first
// use with its settings from the configuration, their journal, and the screen their full-screen ads
// appear on (a TestAdOverlay each). Once a frame, at the frame's start, every network takes its turn.
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/ref.h"
#include "services/ads/ad_event_journal.h"
#include "services/ads/ad_network_settings.h"
#include "services/ads/simulated_ad_network.h"
#include "services/ads/test_ad_overlay.h"

namespace engine::resources {
class ResourceStore;
}

namespace services::ads {

class AdNetworks : public engine::core::EngineService, public AdScreen {
public:
    explicit AdNetworks(engine::core::Engine& engine);
    ~AdNetworks() override;

    // The configuration, unless one was given already: a test's own set-up wins over the record.
    void configure(AdNetworksConfig config);
    void configureFrom(const engine::resources::ResourceStore& store);
    // "NETWORK.FIELD=VALUE" on top of whatever configuration comes (a run's own flags).
    bool addOverride(std::string_view assignment, std::string& error);

    SimulatedAdNetwork& network(std::string_view name);
    AdEventJournal& journal() { return journal_; }
    // The overlays up now, oldest first.
    std::vector<TestAdOverlay*> openOverlays();

private:
    engine::core::Engine& engine_;
    AdEventJournal journal_;
    std::optional<AdNetworksConfig> config_;
    std::vector<std::string> overrides_;
    std::map<std::string, std::unique_ptr<SimulatedAdNetwork>, std::less<>> networks_;
    std::map<AdId, std::pair<SimulatedAdNetwork*, engine::core::Ref<TestAdOverlay>>> overlays_;
    int hook_ = 0;

    AdNetworkSettings settingsOf(std::string_view name);

public:
    // The screen the networks show on (frame thread).
    void open(AdId ad, const std::string& network, AdFormat format) override;
    void close(AdId ad) override;
};

}  // namespace services::ads
