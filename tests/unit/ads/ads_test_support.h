/*
 * Gives each test its own engine on the project's resources, simulated ad networks and a capture
 * of the log. A test first calls configure, then makeManager, which starts the adapters, and then
 * lets time pass with frames. What happened is read back from the network journal through events
 * and from the captured log lines. The settings must come before the manager, because starting the
 * adapters already talks to the networks.
 */
#pragma once
// A running engine with an SDKManager set up by the test, the project's "SDKData" record, and
// simulated networks whose settings the test gives.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/core/engine.h"
#include "engine/log/log.h"
#include "engine/resources/resource_service.h"
#include "services/ads/ad_networks.h"
#include "src/ads/sdk_manager.h"

namespace ads_test {

class AdsFixture : public ::testing::Test {
protected:
    AdsFixture() {
        engine::log::setEnabled(true);
        engine.service<engine::resources::ResourceService>().open(std::filesystem::path(RAVO_SOURCE_DIR) /
                                                                  "resources");
    }

    // Networks fill every load after one second; `change` alters them first.
    void configure(const std::function<void(nlohmann::json&)>& change = {}) {
        // The change runs on the finished defaults, so a test can alter one value, such as
        // `eventsTwice` for one network, and keep the rest.
        nlohmann::json record = {{"networks", nlohmann::json::object()}};
        for (const char* name : {"AdMob", "GDT", "TT", "VideoAds"})
            record["networks"][name] = {
                {"fillRate", 1}, {"loadSeconds", 1}, {"interstitialSeconds", 3}, {"rewardedSeconds", 5}};
        if (change) change(record);
        networks().configure(services::ads::AdNetworksConfig::fromJson(record));
    }

    game::ads::SDKManager* makeManager(const std::function<void(game::ads::SDKManager&)>& setUp) {
        auto* object = engine.activeScene().createObject("SDKManager");
        // Kept inactive while the component is added and set up, so the manager does not start
        // before its flags and queue are filled in. It is also made the instance before it is
        // activated, so code that runs at the start can find it.
        object->setActive(false);
        auto* manager = object->addComponent<game::ads::SDKManager>();
        setUp(*manager);
        game::ads::SDKManager::SetInstance(manager);
        object->setActive(true);
        frames(1);  // InitSdk, then the adapters start
        frames(1);
        return manager;
    }

    void frames(int count) {
        for (int i = 0; i < count; ++i) engine.step();
    }
    services::ads::AdNetworks& networks() { return engine.service<services::ads::AdNetworks>(); }
    // An empty name takes the events of all networks. Each entry becomes network, format and
    // event, for example "GDT banner loaded", in journal order.
    std::vector<std::string> events(const std::string& network = {}) {
        std::vector<std::string> out;
        for (const auto& e : networks().journal().entries())
            if (network.empty() || e.network == network)
                out.push_back(e.network + " " + services::ads::formatName(e.format) + " " +
                              services::ads::eventName(e.event));
        return out;
    }

    engine::core::Engine engine;
    engine::log::Capture log;
};

}  // namespace ads_test
