/*
 * Reads settings from a JSON record in a temporary resource folder and checks the value that each
 * kind of key gives. The fixture writes the record, opens the folder through the engine's resource
 * service and puts a fake environment in place, so no test depends on real variables. The tests
 * then ask by record path and dotted key, with and without overrides, and for records that are
 * broken or absent.
 */
#include "engine/resources/config_store.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/log/log.h"
#include "engine/resources/resource_service.h"

namespace {

namespace fs = std::filesystem;

class ConfigStoreTest : public ::testing::Test {
protected:
    ConfigStoreTest() {
        // mkdtemp replaces the XXXXXX in place, so it needs a writable string and not a literal.
        std::string pattern = (fs::temp_directory_path() / "config-store-XXXXXX").string();
        root_ = ::mkdtemp(pattern.data());
        fs::create_directories(root_ / "Config");
        std::ofstream(root_ / "Config/Store.json") << R"({
            "url": "http://store", "empty": "", "number": 10000, "flag": true,
            "salt": {"env": "STORE_SALT"}, "ids": {"Brain": "12345", "Deep": {"er": "x"}}, "list": [1]
        })";
        engine_.service<engine::resources::ResourceService>().open(root_);
        config().setEnvironment([](const std::string& name) -> std::optional<std::string> {
            if (name == "STORE_SALT") return "from-env";
            return std::nullopt;
        });
    }
    // The body runs before the members are destroyed, so the engine still exists while its folder
    // is removed.
    ~ConfigStoreTest() override { fs::remove_all(root_); }
    engine::resources::ConfigStore& config() { return engine_.service<engine::resources::ConfigStore>(); }

    fs::path root_;
    engine::core::Engine engine_;
};

TEST_F(ConfigStoreTest, ReadsTextNumbersAndNestedKeys) {
    EXPECT_EQ(config().text("Config/Store", "url"), "http://store");
    EXPECT_EQ(config().text("Config/Store", "empty"), "");
    EXPECT_EQ(config().text("Config/Store", "number"), "10000");
    EXPECT_EQ(config().text("Config/Store", "flag"), "true");
    EXPECT_EQ(config().text("Config/Store", "ids.Brain"), "12345");
    EXPECT_EQ(config().text("Config/Store", "ids.Deep.er"), "x");
    EXPECT_EQ(config().integer("Config/Store", "number"), 10000);
    // Objects, lists, a step below a plain text, a trailing dot and an empty key all give no
    // value. That differs from the key "empty", which is present and gives "".
    for (const char* absent : {"nothing", "ids.None", "ids", "list", "url.deeper", "ids.", ""})
        EXPECT_FALSE(config().text("Config/Store", absent)) << absent;
    EXPECT_EQ(config().textOr("Config/Store", "ids.None", "fallback"), "fallback");
}

TEST_F(ConfigStoreTest, SecretsComeFromTheEnvironment) {
    EXPECT_EQ(config().text("Config/Store", "salt"), "from-env");
    // With the variable gone, the secret is still a present key: it reads as "" and not as absent.
    config().setEnvironment([](const std::string&) { return std::nullopt; });
    EXPECT_EQ(config().text("Config/Store", "salt"), "");
}

TEST_F(ConfigStoreTest, AnOverrideTakesThePlaceOfAnyValueEvenOneTheRecordLacks) {
    config().setOverride("url", "http://127.0.0.1:5/u");
    config().setOverride("ids.Other", "7");
    config().setOverride("salt", "given");
    EXPECT_EQ(config().text("Config/Store", "url"), "http://127.0.0.1:5/u");
    EXPECT_EQ(config().text("Config/Store", "ids.Other"), "7");
    EXPECT_EQ(config().text("Config/Store", "salt"), "given");
    // An override goes by key alone, so it answers for a record that does not exist as well.
    EXPECT_EQ(config().text("Config/Missing", "url"), "http://127.0.0.1:5/u");
}

TEST_F(ConfigStoreTest, AMissingOrBrokenRecordReadsAsEmpty) {
    std::ofstream(root_ / "Config/Broken.json") << "[1, 2";
    engine::log::Capture log;
    EXPECT_FALSE(config().text("Config/Broken", "url"));
    EXPECT_FALSE(config().text("Config/Absent", "url"));
    EXPECT_FALSE(config().integer("Config/Store", "url"));
    EXPECT_TRUE(log.contains("Config/Store: \"url\" is not a whole number"));
}

}  // namespace
