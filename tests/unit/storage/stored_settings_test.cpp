// The settings store's seam to where its text is kept, held to the same contract on every back-end
// (a file on the desktop, localStorage in the browser): only the seam's own calls are used here.
#include "engine/storage/stored_settings.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/log/log.h"
#include "engine/storage/settings_store.h"
#include "unit/support/temp_folder.h"

namespace {

using engine::storage::moveStoredSettingsAside;
using engine::storage::readStoredSettings;
using engine::storage::replaceStoredSettings;
using engine::storage::SettingsStore;
using engine::storage::StoredText;

// The read limit in bytes. It binds reading alone: a longer text can still be stored, as the cap
// test does.
constexpr std::size_t kCap = 4096;

// Fills the callback parameter that replaceStoredSettings takes; no test here looks at the steps
// of a save.
void ignoreSteps(SettingsStore::SaveStep) {}

std::string replace(const std::filesystem::path& file, std::string_view text) {
    return replaceStoredSettings(file, text, ignoreSteps);
}

struct StoredSettingsTest : testing::Test {
    test_support::TempFolder folder{"ravo-stored"};
    // Built from folder, so it must stay declared after it: members are initialised in declaration
    // order.
    std::filesystem::path file = folder / "settings.json";
};

TEST_F(StoredSettingsTest, WhatIsWrittenIsReadBackWholeAndReplacedWhole) {
    EXPECT_EQ(readStoredSettings(file, kCap).kind, StoredText::Kind::Missing);
    // Line breaks and multi-byte UTF-8 in a key make any newline translation or re-encoding on the
    // way show up as a difference.
    const std::string first = "{\n  \"max_level\": 3,\n  \"最高\": 9\n}\n";
    ASSERT_EQ(replace(file, first), "");
    StoredText read = readStoredSettings(file, kCap);
    EXPECT_EQ(read.kind, StoredText::Kind::Found);
    EXPECT_EQ(read.text, first);
    ASSERT_EQ(replace(file, "{}"), "");
    EXPECT_EQ(readStoredSettings(file, kCap).text, "{}");
    ASSERT_EQ(replace(file, ""), "");
    read = readStoredSettings(file, kCap);
    EXPECT_EQ(read.kind, StoredText::Kind::Found) << "an empty text is there, not missing";
    EXPECT_EQ(read.text, "");
}

TEST_F(StoredSettingsTest, MovingAsideNeverReplacesAnEarlierCopy) {
    ASSERT_EQ(replace(file, "first broken"), "");
    const auto once = moveStoredSettingsAside(file);
    ASSERT_TRUE(once.moved) << once.problem;
    EXPECT_EQ(once.where, file.string() + ".corrupt-1");
    // The text was moved, not copied, so the original place is empty and the next replace starts
    // afresh.
    EXPECT_EQ(readStoredSettings(file, kCap).kind, StoredText::Kind::Missing);

    ASSERT_EQ(replace(file, "second broken"), "");
    const auto twice = moveStoredSettingsAside(file);
    ASSERT_TRUE(twice.moved) << twice.problem;
    EXPECT_EQ(twice.where, file.string() + ".corrupt-2");
    // Read only after the second move, to show that taking the suffix 2 left the first copy as it
    // was.
    EXPECT_EQ(readStoredSettings(once.where, kCap).text, "first broken");
    EXPECT_EQ(readStoredSettings(twice.where, kCap).text, "second broken");

    // The second move emptied the place again, so there is nothing to move, and that is reported
    // as a failure with a reason.
    const auto nothing = moveStoredSettingsAside(file);
    EXPECT_FALSE(nothing.moved);
    EXPECT_FALSE(nothing.problem.empty());
}

TEST_F(StoredSettingsTest, TextOverTheCapIsUnreadable) {
    // 4097 spaces against a cap of 4096. The write succeeds and the read refuses, with a kind
    // distinct from Missing, so a caller can tell a text it may not read from no text.
    ASSERT_EQ(replace(file, std::string(kCap + 1, ' ')), "");
    const StoredText read = readStoredSettings(file, kCap);
    EXPECT_EQ(read.kind, StoredText::Kind::Unreadable);
    EXPECT_NE(read.reason.find("larger than the limit"), std::string::npos) << read.reason;
}

// The store on the seam: a corrupt text is kept aside, never lost, and the store starts on defaults;
// a text with one bad entry keeps the others.
TEST_F(StoredSettingsTest, TheStoreKeepsACorruptTextAsideAndStartsOnDefaults) {
    engine::log::Capture log;
    // The object is cut off after its first entry, so the text as a whole does not parse.
    ASSERT_EQ(replace(file, "{\"max_level\": 4,"), "");
    {
        // The block ends the store's life before the files are read back; the value 2 must have
        // reached the file by then.
        auto store = SettingsStore::open(file);
        // The 4 in the broken text is not salvaged: the caller's fallback of 1 comes back.
        EXPECT_EQ(store.getInt("max_level", 1), 1);
        store.setInt("max_level", 2);
    }
    EXPECT_EQ(readStoredSettings(file.string() + ".corrupt-1", kCap).text, "{\"max_level\": 4,");
    EXPECT_EQ(SettingsStore::open(file).getInt("max_level", 1), 2);

    // This text parses, but one value is refused. The number 5 survives, the full original goes to
    // the next free suffix, 2, and the file is rewritten with the good entry alone.
    ASSERT_EQ(replace(file, "{\"max_level\": 5, \"SoundRavo\": \"loud\"}"), "");
    EXPECT_EQ(SettingsStore::open(file).getInt("max_level", 1), 5);
    EXPECT_EQ(readStoredSettings(file.string() + ".corrupt-2", kCap).text,
              "{\"max_level\": 5, \"SoundRavo\": \"loud\"}");
    // The exact text pins the written format too: two-space indent and a final line break.
    EXPECT_EQ(readStoredSettings(file, kCap).text, "{\n  \"max_level\": 5\n}\n");
}

}  // namespace
