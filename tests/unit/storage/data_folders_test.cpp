/*
 * Checks where the game's data folders are, when they get created and how failures are reported.
 * One parameterised suite asks for each folder under a root that does not exist yet, another works
 * out the default root from the environment. The remaining tests cover the settings file's path,
 * the choice between the option and the environment, and roots that cannot be found or made. Log
 * captures are started before the calls whose errors are counted.
 */
#include "engine/storage/data_folders.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>

#include "engine/log/log.h"
#include "unit/support/scoped_env.h"
#include "unit/support/temp_folder.h"

namespace {

namespace fs = std::filesystem;
using engine::storage::DataFolders;

using test_support::TempFolder;

using test_support::ScopedEnv;

struct FolderCase {
    const char* name;
    // Filled with a pointer to a const member function; std::function then calls it on the
    // DataFolders passed as its argument.
    std::function<fs::path(const DataFolders&)> ask;
    const char* relative;
};

// GoogleTest finds this by argument type and prints the case's name in its messages instead of the
// struct's raw bytes.
void PrintTo(const FolderCase& c, std::ostream* os) {
    *os << c.name;
}

class DataFoldersPaths : public testing::TestWithParam<FolderCase> {};

TEST_P(DataFoldersPaths, AnswersFolderUnderRootAndCreatesIt) {
    TempFolder temp;
    // Three levels are missing, so asking for a folder has to create its parents too.
    const fs::path root = temp.path() / "not" / "yet" / "there";
    DataFolders folders(root);
    engine::log::Capture log;
    EXPECT_EQ(GetParam().ask(folders), root / GetParam().relative);
    EXPECT_TRUE(fs::is_directory(root / GetParam().relative));
    EXPECT_TRUE(log.errors().empty());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DataFoldersPaths,
    testing::Values(FolderCase{"PersistentData", &DataFolders::persistentData, "persistent"},
                    FolderCase{"ExternalStorage", &DataFolders::externalStorage, "external"},
                    FolderCase{"Screenshots", &DataFolders::screenshots, "screenshots"},
                    FolderCase{"Logs", &DataFolders::logs, "logs"}),
    [](const testing::TestParamInfo<FolderCase>& testCase) { return std::string(testCase.param.name); });

TEST(DataFolders, SettingsFileSitsInRootWhichIsCreated) {
    TempFolder temp;
    DataFolders folders(temp.path() / "root");
    EXPECT_EQ(folders.settingsFile(), temp.path() / "root" / "settings.json");
    EXPECT_TRUE(fs::is_directory(temp.path() / "root"));
    EXPECT_FALSE(fs::exists(temp.path() / "root" / "settings.json")) << "the settings store writes the file";
}

TEST(DataFolders, DataDirOptionWinsOverEnvironment) {
    // Both calls run with the same variable set, so the only difference is the option: given, it
    // is used as it stands; absent, the root is the variable's folder plus "ravogame".
    ScopedEnv xdg("XDG_DATA_HOME", "/elsewhere/share");
    EXPECT_EQ(DataFolders::choose(fs::path("chosen/dir")).root(), fs::path("chosen/dir"));
    EXPECT_EQ(DataFolders::choose(std::nullopt).root(), fs::path("/elsewhere/share/ravogame"));
}

struct EnvCase {
    const char* name;
    const char* xdgDataHome;
    const char* home;
    const char* expected;
};

void PrintTo(const EnvCase& c, std::ostream* os) {
    *os << c.name;
}

class DataFoldersDefaultRoot : public testing::TestWithParam<EnvCase> {};

TEST_P(DataFoldersDefaultRoot, FollowsXdgThenHome) {
    ScopedEnv xdg("XDG_DATA_HOME", GetParam().xdgDataHome);
    ScopedEnv home("HOME", GetParam().home);
    EXPECT_EQ(DataFolders::defaultRoot(), fs::path(GetParam().expected));
}

// An unset, empty or relative XDG_DATA_HOME leads to the same answer, the folder under HOME. The
// relative case matters because such a path would depend on the directory the game was started in.
INSTANTIATE_TEST_SUITE_P(
    Cases, DataFoldersDefaultRoot,
    testing::Values(EnvCase{"XdgSet", "/data/xdg", "/home/ann", "/data/xdg/ravogame"},
                    EnvCase{"XdgUnset", nullptr, "/home/ann", "/home/ann/.local/share/ravogame"},
                    EnvCase{"XdgEmpty", "", "/home/ann", "/home/ann/.local/share/ravogame"},
                    EnvCase{"XdgRelativeIsIgnored", "relative/xdg", "/home/ann",
                            "/home/ann/.local/share/ravogame"}),
    [](const testing::TestParamInfo<EnvCase>& testCase) { return std::string(testCase.param.name); });

TEST(DataFolders, NoHomeAtAllFallsBackWithOneError) {
    ScopedEnv xdg("XDG_DATA_HOME", nullptr);
    ScopedEnv home("HOME", nullptr);
    engine::log::Capture log;
    // With neither variable to go by, the root becomes relative to the working directory, and that
    // is logged as an error.
    EXPECT_EQ(DataFolders::defaultRoot(), fs::path(".") / "ravogame");
    EXPECT_EQ(log.errors().size(), 1u);
}

TEST(DataFolders, UncreatableFolderIsReportedOnceAndStillAnswered) {
    TempFolder temp;
    // A plain file at the root's path makes it impossible to create the root or anything below it.
    std::ofstream(temp.path() / "blocker") << "a file where the root should be";
    DataFolders folders(temp.path() / "blocker");
    engine::log::Capture log;
    EXPECT_EQ(folders.screenshots(), temp.path() / "blocker" / "screenshots");
    EXPECT_EQ(folders.screenshots(), temp.path() / "blocker" / "screenshots");
    // Two requests for the same folder gave one error, so the repeat is not reported, yet both
    // calls returned the path.
    ASSERT_EQ(log.errors().size(), 1u);
    EXPECT_NE(log.errors()[0].find((temp.path() / "blocker" / "screenshots").string()), std::string::npos)
        << log.errors()[0];

    // The settings file needs the root itself, a different folder from "screenshots", so its
    // failure is reported separately and the count goes from 1 to 2.
    EXPECT_EQ(folders.settingsFile(), temp.path() / "blocker" / "settings.json");
    ASSERT_EQ(log.errors().size(), 2u);
    EXPECT_NE(log.errors()[1].find((temp.path() / "blocker").string()), std::string::npos) << log.errors()[1];
}

}  // namespace
