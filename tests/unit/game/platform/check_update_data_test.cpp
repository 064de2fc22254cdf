/*
 * Checks how the answer to an update check is read and how its version text becomes a number.
 * FromJson yields nothing for a body that is not one complete JSON object, but tolerates wrong
 * types inside it, leaving those fields empty. LastVersionPart never fails; text it cannot read as
 * a number gives 0.
 */
#include "src/platform/check_update_data.h"

#include <gtest/gtest.h>

namespace {

using game::platform::CheckUpdateData;
using game::platform::LastVersionPart;

TEST(CheckUpdateData, ReadsEveryFieldOfAnAnswer) {
    const auto data = CheckUpdateData::FromJson(
        R"({"code":"100","result":{"msg":"m","download_url":"u","force_update":"1","tiptxt":"t","last_client_version":"1.0.12"}})");
    // Asserted, not expected, because the lines below dereference the value.
    ASSERT_TRUE(data);
    EXPECT_EQ(data->code, "100");
    ASSERT_TRUE(data->result);
    EXPECT_EQ(data->result->msg, "m");
    EXPECT_EQ(data->result->download_url, "u");
    EXPECT_EQ(data->result->force_update, "1");
    EXPECT_EQ(data->result->tiptxt, "t");
    EXPECT_EQ(data->result->last_client_version, "1.0.12");
}

TEST(CheckUpdateData, AnythingButAJsonObjectReadsAsNothing) {
    // Covers broken text as well as valid JSON of other kinds: array, string, number and null.
    for (const char* body : {"", "garbage", "<html><body>500</body></html>", "[1,2]", "\"100\"", "42", "null",
                             "{\"code\":\"100\"", "{} trailing"})
        EXPECT_FALSE(CheckUpdateData::FromJson(body)) << body;
}

TEST(CheckUpdateData, FieldsOfTheWrongTypeReadAsEmpty) {
    const auto data = CheckUpdateData::FromJson(
        R"({"code":100,"result":{"force_update":1,"tiptxt":null,"last_client_version":["1","2"]}})");
    ASSERT_TRUE(data);
    // The number 100 is not converted to "100"; a caller sees the same empty text for every wrong
    // type.
    EXPECT_EQ(data->code, "");
    ASSERT_TRUE(data->result);
    EXPECT_EQ(data->result->force_update, "");
    EXPECT_EQ(data->result->tiptxt, "");
    EXPECT_EQ(data->result->last_client_version, "");
}

TEST(CheckUpdateData, AResultThatIsNotAnObjectIsMissing) {
    for (const char* body : {R"({"code":"100"})", R"({"code":"100","result":"x"})",
                             R"({"code":"100","result":[]})", R"({"code":"100","result":null})"}) {
        const auto data = CheckUpdateData::FromJson(body);
        ASSERT_TRUE(data) << body;
        EXPECT_EQ(data->code, "100");
        EXPECT_FALSE(data->result) << body;
    }
}

TEST(CheckUpdateData, OnlyTheLastVersionPartCountsAsADecimalInteger) {
    // The part after the last dot must be a number as a whole: "12a" and " 5" give 0, not 12 or 5.
    // The largest int is kept, while 99999999999 does not fit and gives 0 instead of being cut
    // short.
    const std::pair<const char*, int> cases[] = {
        {"1.0.12", 12},
        {"1.0.beta", 0},
        {"7", 7},
        {"", 0},
        {"1.0.", 0},
        {"2.-3", -3},
        {"1.0.12a", 0},
        {"1. 5", 0},
        {"1.99999999999", 0},
        {"1.2147483647", 2147483647},
    };
    for (const auto& [version, number] : cases) EXPECT_EQ(LastVersionPart(version), number) << version;
}

}  // namespace
