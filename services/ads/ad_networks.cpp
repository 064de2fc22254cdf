/*
 * Owns the simulated networks, made when first asked for by name, and the overlays of the ads they
 * show. A hook in the Events phase advances every network with the game time and frame count. The
 * configuration is taken once; overrides may come before or after it and are laid over the record,
 * and each change is passed on to the networks that already exist.
 */
#include "services/ads/ad_networks.h"

#include "engine/log/log.h"
#include "engine/resources/resource_store.h"

namespace services::ads {

AdNetworks::AdNetworks(engine::core::Engine& engine) : engine_(engine) {
    hook_ = engine_.addPhaseHook(engine::core::FramePhase::Events, [this] {
        for (auto& [name, network] : networks_)
            network->advance(engine_.clock().gameTime(), engine_.clock().frameCount());
    });
}

AdNetworks::~AdNetworks() {
    // The hook's lambda holds this object's address, so it must not stay registered after the
    // object is gone.
    engine_.removePhaseHook(hook_);
}

void AdNetworks::configure(AdNetworksConfig config) {
    // The first configuration stands; a later call changes nothing.
    if (config_) return;
    config_ = std::move(config);
    // Applied after the record and in the order they were added, so an override beats the record
    // and the last one for a field wins.
    for (const std::string& assignment : overrides_) {
        std::string error;
        config_->applyOverride(assignment, error);  // checked when it was added
    }
    for (auto& [name, network] : networks_) network->setSettings(config_->settingsOf(name));
}

void AdNetworks::configureFrom(const engine::resources::ResourceStore& store) {
    if (config_) return;
    const std::optional<nlohmann::json> record = store.loadJson(AdNetworksConfig::kRecord);
    if (!record)
        engine::log::error(std::string(AdNetworksConfig::kRecord) +
                           ": missing; the ad networks run on defaults");
    // A missing record is replaced by one with an empty "networks" object, so that fromJson does
    // not log a second error for the same cause.
    configure(AdNetworksConfig::fromJson(
        record.value_or(nlohmann::json::object({{"networks", nlohmann::json::object()}}))));
}

bool AdNetworks::addOverride(std::string_view assignment, std::string& error) {
    // Tried on a throwaway configuration first, so a refused assignment is neither kept nor
    // applied.
    AdNetworksConfig probe;
    if (!probe.applyOverride(assignment, error)) return false;
    overrides_.emplace_back(assignment);
    if (config_) {
        config_->applyOverride(assignment, error);
        for (auto& [name, network] : networks_) network->setSettings(config_->settingsOf(name));
    }
    return true;
}

AdNetworkSettings AdNetworks::settingsOf(std::string_view name) {
    if (config_) return config_->settingsOf(name);
    // Before the configuration arrives, the answer is the defaults plus the overrides so far.
    // config_ itself stays unset, or configure would turn the real record away.
    AdNetworksConfig pending;
    std::string error;
    for (const std::string& assignment : overrides_) pending.applyOverride(assignment, error);
    return pending.settingsOf(name);
}

SimulatedAdNetwork& AdNetworks::network(std::string_view name) {
    auto it = networks_.find(name);
    if (it == networks_.end())
        it = networks_
                 .emplace(std::string(name),
                          std::make_unique<SimulatedAdNetwork>(std::string(name), settingsOf(name), journal_,
                                                               engine_.frameThreadQueue(), this))
                 .first;
    return *it->second;
}

std::vector<TestAdOverlay*> AdNetworks::openOverlays() {
    std::vector<TestAdOverlay*> open;
    // An entry can outlast its overlay, so those already gone or about to be destroyed are left
    // out.
    for (auto& [id, entry] : overlays_)
        if (TestAdOverlay* overlay = entry.second.get();
            overlay && !overlay->sceneObject().isDestroyPending())
            open.push_back(overlay);
    return open;
}

void AdNetworks::open(AdId ad, const std::string& network, AdFormat format) {
    // The parameter hides the method of the same name, hence this->. The overlay's callback goes
    // to the network that owns the ad, not straight to close below.
    SimulatedAdNetwork* owner = &this->network(network);
    TestAdOverlay* overlay = TestAdOverlay::open(engine_, network, format, [owner, ad] { owner->close(ad); });
    overlays_[ad] = {owner, engine::core::Ref<TestAdOverlay>(overlay)};
}

void AdNetworks::close(AdId ad) {
    const auto it = overlays_.find(ad);
    // Closing an ad that has no entry does nothing, so a second close of the same ad is harmless.
    if (it == overlays_.end()) return;
    if (TestAdOverlay* overlay = it->second.second.get();
        overlay && !overlay->sceneObject().isDestroyPending())
        overlay->close();
    overlays_.erase(it);
}

}  // namespace services::ads
