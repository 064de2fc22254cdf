/*
 * Tests the text table from end to end: reading "key=text" lines, picking the language file from
 * the device's locale, filling numbered placeholders, and the project's real language files. Most
 * fixture tests write a small English file and then ask for the table. The table loads when it is
 * created, so files, locale and any log capture meant to see the loading must be set up before the
 * first Instance() call. Mistakes in files or formats are expected to show up as error lines in
 * the log while the game carries on with usable text.
 */
#include "src/foundation/localization.h"

#include <gtest/gtest.h>

#include <set>

#include "engine/log/log.h"
#include "engine/resources/scene_data_loader.h"
#include "src/core/enum_name.h"
#include "src/core/level_type.h"
#include "src/foundation/foundation_components.h"
#include "src/foundation/language_file.h"
#include "src/foundation/text_format.h"
#include "unit/game/support/game_test_support.h"

using engine::device::SystemLanguage;
using game::foundation::Localization;

namespace {

class LocalizationTest : public ::testing::Test {
protected:
    // Writes the file and fixes the locale before Instance(), which reads both. A test that counts
    // loading errors has to create its log capture before calling this.
    Localization* load(const std::string& englishText) {
        game.resources.write("Language/English.txt", englishText);
        game.device().setLanguageOverride("en_US");
        return Localization::Instance();  // loads the English file on creation
    }
    game_test::GameTestEngine game;
};

// Reads a real language file without going through Localization, so the key checks do not depend
// on the parser under test. It splits at the first equals sign but trims nothing and leaves \n
// sequences alone. A file that cannot be opened gives an empty map.
std::map<std::string, std::string> projectFile(const std::string& language) {
    std::ifstream in(game_test::projectResources() / "Language" / (language + ".txt"), std::ios::binary);
    std::map<std::string, std::string> entries;
    std::string line;
    while (std::getline(in, line)) {
        const size_t equals = line.find('=');
        if (equals != std::string::npos) entries[line.substr(0, equals)] = line.substr(equals + 1);
    }
    return entries;
}

// Every key the game looks up, with the number of values it is formatted with.
std::map<std::string, int> lookedUpKeys() {
    // The number is how many values the text takes: 0 for plain text, 1 for a number, 2 for a
    // number followed by a title.
    std::map<std::string, int> keys{
        {"title", 0},
        {"title_level", 0},
        {"title_statistics", 0},
        {"play_timeup", 0},
        {"result_complete", 0},
        {"result_timeup", 0},
        {"win", 2},
        {"win_new", 2},
        {"button_click", 0},
        {"button_click_count", 1},
        {"ballon_count", 1},
        {"boxes_count", 1},
        {"sameColorCount", 1},
        {"number_count", 1},
        {"fast_numberCount", 1},
        {"clock_number", 1},
        {"s2bCount", 1},
        {"b2sCount", 1},
        {"gunCount", 1},
        {"level_eggs", 0},
        {"eggs_result", 1},
        {"play_level", 1},
    };
    // Each level type contributes two keys: its own name, formatted with one number, and the same
    // name after "level_name_", which is plain text. The exception for the egg level has to follow
    // this loop, or the loop would set it back to 1.
    for (int v = 0; v < game::core::kLevelTypeCount; ++v) {
        keys[game::core::enumName(static_cast<game::core::LevelType>(v))] = 1;
        keys["level_name_" + game::core::enumName(static_cast<game::core::LevelType>(v))] = 0;
    }
    // The egg level has no target score, so its goal names no number.
    keys["LevelEggs"] = 0;
    // Numbering starts at 1, giving win_title1 to win_title5 and lose_tip1 to lose_tip5.
    for (int n = 1; n <= 5; ++n) {
        keys["win_title" + std::to_string(n)] = 0;
        keys["lose_tip" + std::to_string(n)] = 0;
    }
    return keys;
}

}  // namespace

// --- the file format ---

TEST_F(LocalizationTest, KeyIsBeforeTheFirstEqualsAndBothSidesAreTrimmed) {
    Localization* table = load("  a = b=c  \nplain line\n\nkey\t=\ttext with = sign\n");
    // Only the first equals sign separates, so the later one in "b=c" belongs to the text.
    EXPECT_EQ(table->GetString("a"), "b=c");
    EXPECT_EQ(table->GetString("key"), "text with = sign");
    // A line without an equals sign makes no entry, so asking for it gives the same empty text as
    // a missing key.
    EXPECT_EQ(table->GetString("plain line"), "");
}

TEST_F(LocalizationTest, BackslashNIsALineBreakAndCarriageReturnsGo) {
    // The doubled backslashes put a backslash and an n into the file, two characters that the
    // parser turns into one line break. The \r before each real line end must not reach the text.
    Localization* table = load("two=x\\n\\ny\r\nlast=end\r\n");
    EXPECT_EQ(table->GetString("two"), "x\n\ny");
    EXPECT_EQ(table->GetString("last"), "end");
}

TEST_F(LocalizationTest, AMissingKeyIsTheEmptyText) {
    Localization* table = load("a=1\n");
    EXPECT_EQ(table->GetString("b"), "");
    EXPECT_EQ(table->GetString(""), "");
}

TEST_F(LocalizationTest, AnUnknownLanguageKeepsTheTable) {
    Localization* table = load("a=1\n");
    table->SetLanguage("Klingon");
    // Neither call may empty the table: the English text loaded first is still there afterwards.
    table->SetLanguage("english");  // names are case-sensitive
    EXPECT_EQ(table->GetString("a"), "1");
}

TEST_F(LocalizationTest, AnotherLanguageReplacesTheWholeTable) {
    Localization* table = load("a=1\nonly=english\n");
    // This file lacks the key "only", so a merge of the two tables would still find the English
    // text.
    game.resources.write("Language/Chinese-T.txt", "a=一\n");
    table->SetLanguage("Chinese-T");
    EXPECT_EQ(table->GetString("a"), "一");
    EXPECT_EQ(table->GetString("only"), "");
}

TEST_F(LocalizationTest, ARepeatedKeyIsReportedAndTheLaterTextWins) {
    // Created before load(), because the repeated key is reported while the file is being read.
    engine::log::Capture log;
    Localization* table = load("a=1\na=2\n");
    EXPECT_EQ(table->GetString("a"), "2");
    EXPECT_EQ(log.errors().size(), 1u);
}

// --- formats ---

TEST_F(LocalizationTest, FormatsNumberedPlaceholders) {
    Localization* table = load("win=Score {0}. {1}\nagain={0}+{0}\n");
    EXPECT_EQ(table->GetFormatString("win", 12, "Great!"), "Score 12. Great!");
    // One value may fill several places, since the number in the braces picks the argument.
    EXPECT_EQ(table->GetFormatString("again", 3), "3+3");
    // Without the key the key itself is the format.
    EXPECT_EQ(table->GetFormatString("level {0}", 4), "level 4");
    // Widths up to 999 pad; digits in escaped braces are plain text.
    EXPECT_EQ(game::foundation::FormatText("{{1000}} {0:>3}", 5), "{1000}   5");
}

class LocalizationMalformedFormat : public ::testing::TestWithParam<std::string> {};

TEST_P(LocalizationMalformedFormat, ShowsTheRawTextWithOneErrorLine) {
    engine::log::Capture log;
    std::string shown;
    // The macro wraps its statement in a block of its own, so the string is declared outside to be
    // compared afterwards.
    EXPECT_NO_THROW(shown = game::foundation::FormatText(GetParam(), 5));
    EXPECT_EQ(shown, GetParam());
    EXPECT_EQ(log.errors().size(), 1u);
}

// In order: a brace left open, a stray closing brace, index 1 with a single value, a name instead
// of a number, automatic and numbered fields mixed, a type letter that integers do not have, and
// two widths above 999.
INSTANTIATE_TEST_SUITE_P(Localization, LocalizationMalformedFormat,
                         ::testing::Values("Score {0", "Score }", "{0} and {1}", "{x}", "{}{0}", "{0:q}",
                                           "{0:999999999}", "{0:>1000}"));

// --- choosing the language ---

struct LocaleCase {
    std::string locale;
    SystemLanguage language;
    std::string file;
};

class LocalizationDeviceLanguage : public ::testing::TestWithParam<LocaleCase> {};

// Checks both steps separately: the locale gives a system language, and that language gives a file
// name. An unknown language ends at the English file.
TEST_P(LocalizationDeviceLanguage, LocaleChoosesTheFile) {
    const LocaleCase& c = GetParam();
    EXPECT_EQ(engine::device::SystemLanguageOfLocale(c.locale), c.language);
    EXPECT_EQ(game::foundation::LanguageFileName(c.language), c.file);
}

// For Chinese the region decides: CN and SG give simplified, TW, HK and MO traditional. The
// separator may be a hyphen and the region lower case, as in "zh-mo". Bare "zh" is a value of its
// own that shares the simplified file. Endings such as ".UTF-8" do not affect the result.
INSTANTIATE_TEST_SUITE_P(
    Localization, LocalizationDeviceLanguage,
    ::testing::Values(LocaleCase{"zh_CN.UTF-8", SystemLanguage::ChineseSimplified, "Chinese-S"},
                      LocaleCase{"zh_SG", SystemLanguage::ChineseSimplified, "Chinese-S"},
                      LocaleCase{"zh_TW.UTF-8", SystemLanguage::ChineseTraditional, "Chinese-T"},
                      LocaleCase{"zh_HK", SystemLanguage::ChineseTraditional, "Chinese-T"},
                      LocaleCase{"zh-mo", SystemLanguage::ChineseTraditional, "Chinese-T"},
                      LocaleCase{"zh", SystemLanguage::Chinese, "Chinese-S"},
                      LocaleCase{"en_US.UTF-8", SystemLanguage::English, "English"},
                      LocaleCase{"fr_FR@euro", SystemLanguage::Unknown, "English"},
                      LocaleCase{"C", SystemLanguage::Unknown, "English"},
                      LocaleCase{"", SystemLanguage::Unknown, "English"}));

TEST(Localization, LangOptionThenLcAllThenLang) {
    std::map<std::string, std::string, std::less<>> env{{"LC_ALL", "zh_TW.UTF-8"}, {"LANG", "zh_CN.UTF-8"}};
    // Holds env by reference, so the changes made to the map further down show in later lookups.
    const engine::device::EnvironmentLookup lookup =
        [&](std::string_view name) -> std::optional<std::string> {
        const auto it = env.find(name);
        if (it == env.end()) return std::nullopt;
        return it->second;
    };
    using engine::device::DeviceSystemLanguage;
    // LC_ALL names Taiwan and LANG names mainland China; the traditional result shows that LC_ALL
    // goes first.
    EXPECT_EQ(DeviceSystemLanguage(std::nullopt, lookup), SystemLanguage::ChineseTraditional);
    // A language given as an option beats both variables.
    EXPECT_EQ(DeviceSystemLanguage(std::string("en_GB"), lookup), SystemLanguage::English);
    env["LC_ALL"] = "";
    EXPECT_EQ(DeviceSystemLanguage(std::nullopt, lookup), SystemLanguage::ChineseSimplified);
    env.clear();
    EXPECT_EQ(DeviceSystemLanguage(std::nullopt, lookup), SystemLanguage::Unknown);
}

TEST(Localization, OnCreationLoadsTheDeviceLanguageAndLogsIt) {
    game_test::GameTestEngine game;
    game.resources.write("Language/Chinese-T.txt", "title=繁體\n");
    game.resources.write("Language/English.txt", "title=English\n");
    game.device().setLanguageOverride("zh_HK.UTF-8");
    engine::log::Capture log;
    EXPECT_EQ(Localization::Instance()->GetString("title"), "繁體");
    // The log line names the detected language, not the file that was chosen.
    EXPECT_TRUE(log.contains("language :ChineseTraditional"));
}

TEST(Localization, OnANonChineseDeviceTheEnglishFileIsLoaded) {
    game_test::GameTestEngine game;
    game.resources.write("Language/Chinese-S.txt", "title=简体\n");
    game.resources.write("Language/English.txt", "title=English\n");
    // Replaces the environment lookup instead of setting an override, so the locale comes from
    // LANG alone. The simplified Chinese file written above is there to be passed over.
    game.device().setEnvironment([](std::string_view name) -> std::optional<std::string> {
        if (name == "LANG") return "de_DE.UTF-8";
        return std::nullopt;
    });
    engine::log::Capture log;
    EXPECT_EQ(Localization::Instance()->GetString("title"), "English");
    EXPECT_TRUE(log.contains("language :Unknown"));
}

// --- the project's language files ---

TEST(Localization, EveryLanguageFileHasTheEnglishKeys) {
    const auto english = projectFile("English");
    // An unreadable file also ends here, as projectFile() returns an empty map for it.
    ASSERT_FALSE(english.empty());
    for (const std::string language : {"Chinese-S", "Chinese-T"}) {
        // Comparing whole sets catches keys missing from a translation as well as keys that
        // English lacks.
        std::set<std::string> expected, found;
        for (const auto& [key, text] : english) expected.insert(key);
        for (const auto& [key, text] : projectFile(language)) found.insert(key);
        EXPECT_EQ(found, expected) << language;
    }
    // Checking English is enough here, because the loop above compares the other files' keys with
    // it.
    for (const auto& [key, uses] : lookedUpKeys()) EXPECT_TRUE(english.count(key)) << key;
}

TEST(Localization, EveryLookedUpTextLoadsAndFormatsCleanly) {
    for (const std::string language : {"English", "Chinese-S", "Chinese-T"}) {
        // A new engine for each language gives each round a newly created table.
        game_test::GameTestEngine game;
        game.useProjectResources();
        engine::log::Capture log;
        Localization* table = Localization::Instance();
        table->SetLanguage(language);
        for (const auto& [key, uses] : lookedUpKeys()) {
            const std::string raw = table->GetString(key);
            EXPECT_FALSE(raw.empty()) << language << " " << key;
            if (uses == 0) {
                // GetString() does no formatting, so a placeholder in such a text would be shown
                // as typed.
                EXPECT_EQ(raw.find('{'), std::string::npos) << language << " " << key;
                continue;
            }
            // The empty check above matters here, because a missing key would be used as its own
            // format. 987 and "<title>" are easy to find again, which shows that the text really
            // uses each value.
            const std::string shown =
                uses == 1 ? table->GetFormatString(key, 987) : table->GetFormatString(key, 987, "<title>");
            EXPECT_NE(shown.find("987"), std::string::npos) << language << " " << key;
            if (uses == 2) {
                EXPECT_NE(shown.find("<title>"), std::string::npos) << language << " " << key;
            }
        }
        // A malformed text would be shown raw with an error line, so an empty log means that no
        // format was rejected.
        EXPECT_TRUE(log.errors().empty())
            << language << ": " << (log.errors().empty() ? "" : log.errors().front());
    }
}

TEST(Localization, SceneDataNamesTheLanguageFiles) {
    // Has to run before the scene loads, as the scene data refers to the component by its type
    // name.
    game::foundation::registerFoundationComponents();
    game_test::GameTestEngine game;
    game.resources.write("Text/English.txt", "title=from scene data\n");
    game.device().setLanguageOverride("en");
    // The scene has one root object whose Localization component lists "Text/English". The
    // expected title is written to that path and not to the usual Language folder, so finding it
    // proves that the authored list was used.
    game.engine.registerScene("Main", [](engine::core::Scene& scene) {
        const nlohmann::json document = {
            {"roots", nlohmann::json::array(
                          {{{"name", "Localization"},
                            {"components",
                             nlohmann::json::array({{{"type", "Localization"},
                                                     {"fields", {{"languages", {"Text/English"}}}}}})}}})}};
        engine::resources::ResourceStore store(".");
        return engine::resources::SceneDataLoader(store).buildSceneFromJson(scene, document, "Main");
    });
    // The scene is loaded before the first Instance() call, which then returns the authored
    // component.
    ASSERT_TRUE(game.engine.loadScene("Main"));
    EXPECT_EQ(Localization::Instance()->GetString("title"), "from scene data");
}
