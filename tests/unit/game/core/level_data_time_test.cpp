/*
 * Exercises a score record on its own and then as part of a loaded scene. The first two tests call
 * AddScore on a bare record with no engine; the last parses JSON into a scene, lets the resource
 * loader build it and reads the record back from the LevelManager component. ScoresOf is the
 * shared way to look at one entry's scores.
 */
#include "src/core/level_data_time.h"

#include <gtest/gtest.h>

#include <vector>

#include "unit/game/support/flow_test_support.h"

namespace {

using game::core::DataTime;
using game::core::LevelDataTime;

// at() throws on an index past the end, so a missing entry fails the test instead of reading
// outside the vector.
std::vector<int> ScoresOf(const LevelDataTime& record, size_t entry) {
    return record.dataTime.at(entry).scoreList;
}

TEST(LevelDataTimeTest, ScoresAboveZeroGoToEveryEntryOfTheId) {
    LevelDataTime record;
    record.dataTime = {DataTime{1, {4}}, DataTime{2, {}}, DataTime{1, {}}};
    record.AddScore(1, 7);
    // Zero and negative scores are dropped, so only the 7 arrives, behind the existing 4 in entry
    // 0.
    record.AddScore(1, 0);
    record.AddScore(1, -2);
    EXPECT_EQ(ScoresOf(record, 0), (std::vector<int>{4, 7}));
    EXPECT_EQ(ScoresOf(record, 1), (std::vector<int>{}));
    EXPECT_EQ(ScoresOf(record, 2), (std::vector<int>{7}));
}

TEST(LevelDataTimeTest, AnUnknownIdGetsANewEntryEvenWithoutAScore) {
    LevelDataTime record;
    record.AddScore(5, 0);
    ASSERT_EQ(record.dataTime.size(), 1u);
    EXPECT_EQ(record.dataTime[0].id, 5);
    EXPECT_TRUE(record.dataTime[0].scoreList.empty());
    record.AddScore(6, 3);
    ASSERT_EQ(record.dataTime.size(), 2u);
    EXPECT_EQ(ScoresOf(record, 1), (std::vector<int>{3}));
}

TEST(LevelDataTimeTest, SceneDataAuthorsTheRecordOfTheLevelManager) {
    flow_test::registerFlowTestTypes();
    game_test::GameTestEngine base;
    const auto document = nlohmann::json::parse(R"({"roots": [{"name": "Flow", "components": [
        {"type": "LevelManager", "fields": {"levelTime": 30.5,
          "ldt": {"dataTime": [{"id": 0, "scoreList": [12, 30]}, {"id": 4}]}}}]}]})");
    auto& loader = base.engine.service<engine::resources::ResourceService>().loader();
    base.engine.registerScene("Flow", [&](engine::core::Scene& scene) {
        return loader.buildSceneFromJson(scene, document, "Flow");
    });
    engine::log::Capture log;
    ASSERT_TRUE(base.engine.loadScene("Flow"));
    EXPECT_TRUE(log.errors().empty());

    const auto* levels = base.engine.findPath("Flow")->getComponent<game::core::LevelManager>();
    EXPECT_EQ(levels->levelTime, 30.5f);
    ASSERT_EQ(levels->ldt.dataTime.size(), 2u);
    EXPECT_EQ(ScoresOf(levels->ldt, 0), (std::vector<int>{12, 30}));
    EXPECT_EQ(levels->ldt.dataTime[1].id, 4);
    // The JSON entry with id 4 leaves out scoreList, which gives an empty list and no logged
    // error.
    EXPECT_TRUE(levels->ldt.dataTime[1].scoreList.empty());
}

}  // namespace
