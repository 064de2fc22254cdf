// The simulated networks' configuration record and the run's overrides of it.
#include <gtest/gtest.h>

#include "engine/log/log.h"
#include "services/ads/ad_network_settings.h"

namespace {

using services::ads::AdNetworksConfig;

// The five error lines are the fill rate 7, the load time "soon", the negative reward time, the
// unknown key "colour" and TT, which is a number and not an object. Each bad value falls back
// alone: GDT ends with 1, 1 and 10.
TEST(AdNetworksConfig, ReadsEachNetworkAndKeepsDefaultsForBadValues) {
    engine::log::setEnabled(true);
    engine::log::Capture log;
    const auto config = AdNetworksConfig::fromJson(nlohmann::json::parse(R"({"networks": {
        "AdMob": {"fillRate": 0.25, "loadSeconds": 2, "answers": false, "eventsTwice": true},
        "GDT": {"fillRate": 7, "loadSeconds": "soon", "rewardedSeconds": -1, "colour": 1},
        "TT": 3}})"));
    const auto admob = config.settingsOf("AdMob");
    EXPECT_EQ(admob.fillRate, 0.25);
    EXPECT_EQ(admob.loadSeconds, 2);
    EXPECT_FALSE(admob.answers);
    EXPECT_TRUE(admob.eventsTwice);
    const auto gdt = config.settingsOf("GDT");
    EXPECT_EQ(gdt.fillRate, 1);
    EXPECT_EQ(gdt.loadSeconds, 1);
    EXPECT_EQ(gdt.rewardedSeconds, 10);
    EXPECT_EQ(log.errors().size(), 5u);
    // An unknown network name yields the default settings and no failure.
    EXPECT_TRUE(config.settingsOf("Nobody").answers);
}

// An array, an object without the key, a key of the wrong type and null all take the same way: one
// error line, then defaults.
TEST(AdNetworksConfig, ARecordWithoutNetworksRunsOnDefaults) {
    engine::log::setEnabled(true);
    for (const char* text : {"[]", "{}", R"({"networks": 1})", "null"}) {
        // A new capture for each text, so the count of one starts from nothing every time.
        engine::log::Capture log;
        const auto config = AdNetworksConfig::fromJson(nlohmann::json::parse(text));
        EXPECT_EQ(config.settingsOf("AdMob").fillRate, 1) << text;
        EXPECT_EQ(log.errors().size(), 1u) << text;
    }
}

struct OverrideCase {
    const char* assignment;
    bool accepted;
};

class AdNetworksOverride : public ::testing::TestWithParam<OverrideCase> {};

// The return value and the error text have to agree: an accepted assignment leaves the text empty,
// a refused one fills it.
TEST_P(AdNetworksOverride, TakesOnlyAKnownFieldWithAFittingValue) {
    AdNetworksConfig config;
    std::string error;
    EXPECT_EQ(config.applyOverride(GetParam().assignment, error), GetParam().accepted)
        << GetParam().assignment;
    EXPECT_EQ(error.empty(), GetParam().accepted);
}

// The form is network, dot, field, equals sign, value. A fill rate of 0 fits and 1.5 does not. The
// refused rows cover a value of the wrong type, an unknown field, and a network, field or value
// left empty.
INSTANTIATE_TEST_SUITE_P(
    Assignments, AdNetworksOverride,
    ::testing::Values(OverrideCase{"AdMob.fillRate=0", true}, OverrideCase{"TT.answers=false", true},
                      OverrideCase{"GDT.loadSeconds=2.5", true}, OverrideCase{"AdMob.fillRate=1.5", false},
                      OverrideCase{"AdMob.answers=maybe", false}, OverrideCase{"AdMob.colour=1", false},
                      OverrideCase{"fillRate=1", false}, OverrideCase{".fillRate=1", false},
                      OverrideCase{"AdMob.=1", false}, OverrideCase{"AdMob.loadSeconds=", false}));

TEST(AdNetworksConfig, AnOverrideChangesOnlyItsNetworksField) {
    // In the JSON library a braced list of pairs that start with a string becomes an object, so
    // this is a record with one network and one field. Its 3 must survive the override, and GDT
    // must keep the default 1.
    AdNetworksConfig config = AdNetworksConfig::fromJson({{"networks", {{"AdMob", {{"loadSeconds", 3}}}}}});
    std::string error;
    ASSERT_TRUE(config.applyOverride("AdMob.fillRate=0", error));
    EXPECT_EQ(config.settingsOf("AdMob").fillRate, 0);
    EXPECT_EQ(config.settingsOf("AdMob").loadSeconds, 3);
    EXPECT_EQ(config.settingsOf("GDT").fillRate, 1);
}

}  // namespace
