// The "SDKData" record: every field read by name, bad values left empty with one line each.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/log/log.h"
#include "engine/resources/resource_store.h"
#include "src/ads/sdk_data.h"

namespace {

using game::ads::SDKData;

// The first half reads the raw record, the second loads it into the type and expects no error
// line, so every value must have the right kind.
TEST(SDKData, TheProjectRecordGivesEveryField) {
    engine::resources::ResourceStore store(std::filesystem::path(RAVO_SOURCE_DIR) / "resources");
    const auto record = store.loadJson("SDKData");
    ASSERT_TRUE(record);
    // Ties the test to the record's size: adding or removing a field there means changing this
    // number.
    EXPECT_EQ(record->size(), 48u);
    engine::log::setEnabled(true);
    engine::log::Capture log;
    const SDKData data = SDKData::Load(store);
    EXPECT_TRUE(log.errors().empty());
    EXPECT_FALSE(data.admobAndroidInterstitialID.empty());
    EXPECT_FALSE(data.ttRewardVideoCodeId.empty());
    EXPECT_FALSE(data.gadAPPID.empty());
}

// The two errors come from gadAPPID, a number where text is due, and from the null. The unknown
// key is passed over without a line.
TEST(SDKData, ValuesOfTheWrongKindStayEmptyWithOneLineEach) {
    engine::log::setEnabled(true);
    engine::log::Capture log;
    const SDKData data = SDKData::FromJson(nlohmann::json::parse(
        R"({"ttAppid": "tt-1", "gadAPPID": 5, "admobAndroidAppID": null, "mtpGameId": 12, "unknown": 1})"));
    EXPECT_EQ(data.ttAppid, "tt-1");
    EXPECT_EQ(data.gadAPPID, "");
    EXPECT_EQ(data.mtpGameId, 12);
    EXPECT_EQ(log.errors().size(), 2u);
}

// 4294967296 is 2 to the power 32, one more than 32 bits can hold, and 1.5 is no whole number.
// These spoil one field, the array and the string the whole record, yet each costs exactly one
// line and leaves 0.
TEST(SDKData, ANumberBeyond32BitsOrARecordThatIsNoObjectGivesEmptyValues) {
    engine::log::setEnabled(true);
    for (const char* text : {R"({"mtpGameId": 4294967296})", R"({"mtpGameId": 1.5})", "[1]", "\"SDKData\""}) {
        engine::log::Capture log;
        const SDKData data = SDKData::FromJson(nlohmann::json::parse(text));
        EXPECT_EQ(data.mtpGameId, 0) << text;
        EXPECT_EQ(log.errors().size(), 1u) << text;
    }
}

}  // namespace
