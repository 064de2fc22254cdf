/*
 * Checks that desktop analytics events go both to a file of JSON lines and to the log. The first
 * test sends events through the shared Analytics instance and compares file and log exactly; the
 * second gives a DesktopAnalytics a data folder that cannot be created. There the events must
 * still be logged, with a single error for the failing file.
 */
#include "src/platform/analytics.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "engine/log/log.h"
#include "engine/storage/storage_service.h"
#include "src/platform/desktop_analytics.h"
#include "unit/game/support/game_test_support.h"

namespace {

std::vector<std::string> LinesOf(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::vector<std::string> lines;
    // A file that cannot be opened gives an empty list, and a final newline adds no empty entry.
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

TEST(AnalyticsTest, DesktopFormAppendsOneJsonLinePerEventInTheDataFolder) {
    engine::log::setEnabled(true);
    game_test::GameTestEngine base;
    engine::log::Capture log;
    auto* analytics = game::platform::Analytics::Instance();
    analytics->LevelStarted("0");
    analytics->LevelFinished("0");
    analytics->LevelFailed("9");

    // Whole lines are compared, so key order, spacing and the quotes around the level number all
    // count.
    EXPECT_EQ(LinesOf(base.data.path() / "analytics.jsonl"),
              (std::vector<std::string>{R"({"event":"levelStarted","level":"0"})",
                                        R"({"event":"levelFinished","level":"0"})",
                                        R"({"event":"levelFailed","level":"9"})"}));
    EXPECT_EQ(log.texts(), (std::vector<std::string>{"analytics levelStarted 0", "analytics levelFinished 0",
                                                     "analytics levelFailed 9"}));
}

TEST(AnalyticsTest, AnUnwritableFileIsReportedOnceAndEventsStillLog) {
    game_test::TempFolder folder;
    // The data folder lies under a plain file, so it can never be made.
    folder.write("blocker", "");
    engine::core::Engine engine;
    auto& storage = engine.service<engine::storage::StorageService>();
    storage.open(engine::storage::DataFolders(folder.path() / "blocker" / "data"));
    engine::log::setEnabled(true);
    engine::log::Capture log;
    // Built directly on the storage opened above, so that its events meet the impossible folder.
    game::platform::DesktopAnalytics desktop(storage);
    desktop.send({game::platform::AnalyticsEventKind::LevelStarted, "1"});
    desktop.send({game::platform::AnalyticsEventKind::LevelStarted, "2"});
    // Two events were sent, so a report for each of them would give two errors.
    EXPECT_EQ(log.errors().size(), 1u);
    EXPECT_TRUE(log.contains("analytics levelStarted 2"));
}

}  // namespace
