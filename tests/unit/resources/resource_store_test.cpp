/*
 * Checks how resources are found and read below one root folder, and how that root is chosen.
 * Temporary folders serve the cases about extension order and about paths that leave the root,
 * while the checked-in fixtures serve those about file contents. Locating, text loading and JSON
 * loading share one parameterised suite, since all three must report missing and rejected paths
 * alike. Log captures count the lines, because exactly one error per failure is part of what is
 * checked.
 */
#include "engine/resources/resource_store.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <array>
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
using engine::resources::ResourceStore;

const fs::path kFixtureRoot = fs::path(RAVO_SOURCE_DIR) / "tests" / "fixtures" / "resources";

using test_support::TempFolder;

using test_support::ScopedEnv;

// The parts may stand in any order, and an empty part is always found.
bool containsAll(const std::string& line, std::initializer_list<std::string> parts) {
    for (const auto& part : parts)
        if (line.find(part) == std::string::npos) return false;
    return true;
}

TEST(ResourceStore, LocateTakesFirstExistingExtensionInGivenOrder) {
    TempFolder temp;
    const fs::path wav = temp.write("Sound/win.wav");
    const fs::path ogg = temp.write("Sound/win.ogg");
    // This folder has the extension that the first call below lists first, so it must be passed
    // over for win.wav.
    fs::create_directories(temp.path() / "Sound/win.mp3");  // a folder is not a resource
    ResourceStore store(temp.path());
    engine::log::Capture log;
    EXPECT_EQ(store.locate("Sound/win", {".mp3", ".wav", ".ogg"}), wav);
    EXPECT_EQ(store.locate("Sound/win", {".ogg", ".wav"}), ogg);
    // The same lookup through a span of extensions; .flac has no file, so the search goes on to
    // .ogg.
    constexpr std::array<std::string_view, 2> fromSpan{".flac", ".ogg"};
    EXPECT_EQ(store.locate("Sound/win", fromSpan), ogg);
    EXPECT_TRUE(log.errors().empty());
}

TEST(ResourceStore, ExistsAnswersQuietlyAndStaysInsideTheRoot) {
    TempFolder temp;
    temp.write("UI/Art/ICON/star.svg");
    fs::create_directories(temp.path() / "UI/Art/ICON/folder.png");  // a folder is not a resource
    temp.write("outside.png");
    // The root is the UI subfolder, which leaves outside.png next to it: a real file that the last
    // two lookups would reach if they could leave the root.
    ResourceStore store(temp.path() / "UI");
    engine::log::Capture log;
    EXPECT_TRUE(store.exists("Art/ICON/star", {".png", ".svg"}));
    EXPECT_FALSE(store.exists("Art/ICON/star", {".png"}));
    EXPECT_FALSE(store.exists("Art/ICON/missing", {".png", ".svg"}));
    EXPECT_FALSE(store.exists("Art/ICON/folder", {".png"}));
    EXPECT_FALSE(store.exists("../outside", {".png"}));
    EXPECT_FALSE(store.exists((temp.path() / "outside").string(), {".png"}));
    // This looks at lines of every level, not just errors: exists() must log nothing, even for a
    // path it turns down.
    EXPECT_TRUE(log.lines().empty()) << "the caller says what is missing, in its own words";
}

// Wraps one way of loading as a yes or no answer, so that the same tests can run over functions
// with different results.
struct Loader {
    const char* name;
    std::function<bool(const ResourceStore&, std::string_view)> load;
};

// googletest finds this by argument type and prints the name in failures; without it, it would
// dump the struct's bytes.
void PrintTo(const Loader& c, std::ostream* os) {
    *os << c.name;
}

class ResourceStoreLoaders : public testing::TestWithParam<Loader> {};

TEST_P(ResourceStoreLoaders, MissingResourceLogsOneLineNamingPathAndRoot) {
    ResourceStore store(kFixtureRoot);
    engine::log::Capture log;
    EXPECT_FALSE(GetParam().load(store, "UI/Panel/NoSuchPanel"));
    ASSERT_EQ(log.errors().size(), 1u) << testing::PrintToString(log.errors());
    EXPECT_TRUE(containsAll(log.errors()[0], {"UI/Panel/NoSuchPanel", kFixtureRoot.string()}))
        << log.errors()[0];
}

// root/../secret exists, so a store that let ".." or an absolute path through would find it.
TEST_P(ResourceStoreLoaders, RejectsPathsThatLeaveTheRoot) {
    TempFolder temp;
    const fs::path secret = temp.write("secret.json", "{\"pin\": 1234}");
    temp.write("secret.txt", "1234");
    // Creates UI/Panel as real folders, since the system can only step through "UI/Panel/../../.."
    // when they exist.
    temp.write("root/UI/Panel/MainUI.json", "{}");
    ResourceStore store(temp.path() / "root");
    const std::string absolute = (temp.path() / "secret").string();
    // The views point into `absolute` and into literals, which outlive the loop.
    for (std::string_view path :
         {std::string_view("../secret"), std::string_view("UI/../../secret"),
          std::string_view("UI/Panel/../../../secret"), std::string_view(absolute), std::string_view("")}) {
        // A fresh capture for each path keeps the expected count at one.
        engine::log::Capture log;
        EXPECT_FALSE(GetParam().load(store, path)) << path;
        ASSERT_EQ(log.errors().size(), 1u) << path;
        // For the empty path the second part matches any line, so there only "rejected" is really
        // tested.
        EXPECT_TRUE(containsAll(log.errors()[0], {"rejected", std::string(path)})) << log.errors()[0];
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ResourceStoreLoaders,
    testing::Values(Loader{"Locate",
                           [](const ResourceStore& s, std::string_view p) {
                               // secret.json and secret.txt both exist, so either extension would
                               // give a hit if the path were let through.
                               return s.locate(p, {".json", ".txt"}).has_value();
                           }},
                    Loader{"LoadText", [](const ResourceStore& s,
                                          std::string_view p) { return s.loadText(p).has_value(); }},
                    Loader{"LoadJson", [](const ResourceStore& s,
                                          std::string_view p) { return s.loadJson(p).has_value(); }}),
    [](const testing::TestParamInfo<Loader>& testCase) { return std::string(testCase.param.name); });

TEST(ResourceStore, LoadsJsonRecord) {
    ResourceStore store(kFixtureRoot);
    std::optional<nlohmann::json> panel = store.loadJson("UI/Panel/MainUI");
    ASSERT_TRUE(panel);
    EXPECT_EQ(panel->at("name"), "MainUI");
    EXPECT_EQ(panel->at("children").at(0).at("size"), nlohmann::json::array({240, 80}));
    EXPECT_EQ(store.loadJson("SDKData")->at("appId"), "demo-app");
}

TEST(ResourceStore, LoadTextTriesTxtThenJsonThenBarePath) {
    ResourceStore store(kFixtureRoot);
    engine::log::Capture log;
    EXPECT_EQ(store.loadText("Text/Both"), "from the txt file\n");
    EXPECT_EQ(store.loadText("SDKData"), "{\"appId\": \"demo-app\", \"channel\": 3}\n");
    EXPECT_EQ(store.loadText("Text/Bare"), "a file without extension\n");
    // The escapes are the UTF-8 bytes of two Chinese characters; text must come back byte for
    // byte, with its final newline.
    EXPECT_EQ(store.loadText("Text/Greeting"), "Hello, \xe4\xb8\x96\xe7\x95\x8c\nsecond line\n");
    EXPECT_TRUE(log.errors().empty());
}

TEST(ResourceStore, MalformedJsonLogsPathAndParserMessage) {
    ResourceStore store(kFixtureRoot);
    engine::log::Capture log;
    EXPECT_FALSE(store.loadJson("Config/Broken"));
    ASSERT_EQ(log.errors().size(), 1u);
    EXPECT_TRUE(containsAll(log.errors()[0], {"Config/Broken", "parse error"})) << log.errors()[0];
}

TEST(ResourceStoreFindRoot, ExplicitRootBeatsEnvironment) {
    TempFolder explicitRoot;
    TempFolder fromEnvironment;
    // The variable stays set for both calls, so the first shows that the explicit folder wins and
    // the second that the variable is otherwise used.
    ScopedEnv env("RAVO_RESOURCES", fromEnvironment.path().c_str());
    EXPECT_EQ(ResourceStore::findRoot(explicitRoot.path()), explicitRoot.path());
    EXPECT_EQ(ResourceStore::findRoot(std::nullopt), fromEnvironment.path());
}

// A folder named by option or variable is a demand, not a hint: when it is missing, the search
// stops with no root instead of trying the default places. The error names the source of the bad
// path, so that the user knows which one to correct.
TEST(ResourceStoreFindRoot, NamedFolderThatDoesNotExistIsAnError) {
    TempFolder temp;
    const fs::path missing = temp.path() / "missing";
    {
        engine::log::Capture log;
        EXPECT_EQ(ResourceStore::findRoot(missing), std::nullopt);
        ASSERT_EQ(log.errors().size(), 1u);
        EXPECT_TRUE(containsAll(log.errors()[0], {"--resources", missing.string()})) << log.errors()[0];
    }
    {
        // The same missing folder, now named by the variable, so the error must mention
        // RAVO_RESOURCES and not the option.
        ScopedEnv env("RAVO_RESOURCES", missing.c_str());
        engine::log::Capture log;
        EXPECT_EQ(ResourceStore::findRoot(std::nullopt), std::nullopt);
        ASSERT_EQ(log.errors().size(), 1u);
        EXPECT_TRUE(containsAll(log.errors()[0], {"RAVO_RESOURCES", missing.string()})) << log.errors()[0];
    }
}

TEST(ResourceStoreFindRoot, WithoutOptionOrVariableUsesBesideProgramThenSourceTreeThenInstalled) {
    // A RAVO_RESOURCES set in the shell that runs the tests would otherwise decide the result.
    ScopedEnv env("RAVO_RESOURCES", nullptr);
    // Two steps up from the program and down again: /opt/x/bin/tests gives
    // /opt/x/share/ravogame/resources.
    const fs::path besideProgram =
        fs::read_symlink("/proc/self/exe").parent_path().parent_path() / "share/ravogame/resources";
    const fs::path installed = RAVO_INSTALLED_RESOURCES;
    const fs::path sourceTree = fs::path(RAVO_SOURCE_DIR) / "resources";
    // Which folders exist depends on the machine, so a run checks one branch: the first existing
    // candidate must be the answer.
    if (fs::is_directory(besideProgram))
        EXPECT_EQ(ResourceStore::findRoot(std::nullopt), besideProgram);
    else if (fs::is_directory(sourceTree))
        EXPECT_EQ(ResourceStore::findRoot(std::nullopt), sourceTree);
    else if (fs::is_directory(installed))
        EXPECT_EQ(ResourceStore::findRoot(std::nullopt), installed);
    else
        EXPECT_EQ(ResourceStore::findRoot(std::nullopt), std::nullopt);
}

}  // namespace
