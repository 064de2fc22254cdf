/*
 * Exercises SettingsStore against real files in throwaway folders: what it answers, what it leaves
 * on disk and what it logs. A typical test puts bytes or a special file in place, starts a log
 * Capture, opens the store, sets values and reads the disk back, often through a second open, so
 * that values held in memory cannot hide a bad save. The save-step hook and savesDone outlive a
 * single test, so tests that use them zero the counter first and take the hook off afterwards. Two
 * tests fork, so that lost rights or a file size limit stay in the child.
 */
#include "engine/storage/settings_store.h"

#include <fmt/format.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <filesystem>
#include <fstream>
#include <thread>

#include "engine/core/random.h"
#include "engine/log/log.h"
#include "unit/support/temp_folder.h"

namespace {

namespace fs = std::filesystem;
using engine::storage::SettingsStore;
using Entries = std::vector<std::pair<std::string, int>>;

using test_support::readBytes;
using test_support::TempFolder;

// Takes a view with its own length and writes in binary mode, so zero bytes and line ends reach
// the disk unchanged. The stream closes on return, so a store opened next sees the whole content.
void writeBytes(const fs::path& file, std::string_view bytes) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// At namespace scope because the hook lambdas capture nothing and could not reach a local. It
// counts FolderSynced steps, which a failed save is expected not to reach.
int savesDone = 0;

// Exactly one line is required: a second error fails the check even if it names the file too.
bool mentions(const std::vector<std::string>& lines, const fs::path& file) {
    return lines.size() == 1 && lines[0].find(file.string()) != std::string::npos;
}

TEST(SettingsStore, MissingFileAnswersDefaultsQuietly) {
    TempFolder folder;
    engine::log::Capture log;
    SettingsStore store = SettingsStore::open(folder.path() / "settings.json");
    EXPECT_EQ(store.getInt("Sound", 7), 7);
    EXPECT_FALSE(store.hasKey("Sound"));
    EXPECT_TRUE(store.entries().empty());
    EXPECT_TRUE(log.errors().empty());
    // Checked last, after getInt, hasKey and entries have each had their chance to create it.
    EXPECT_FALSE(fs::exists(folder.path() / "settings.json")) << "reading alone must not create the file";
}

TEST(SettingsStore, AnyTextKeyAndAnyIntSurviveReopen) {
    TempFolder folder;
    const fs::path file = folder.path() / "settings.json";
    const Entries written = {
        {"", 1},
        {"plain", 0},
        {"with space", -1},
        {"a=b", INT_MAX},
        {"say \"hi\"", INT_MIN},
        {"back\\slash", 42},
        {"new\nline\r\n", 5},
        {"tab\tand\x01control", 6},
        {"{\"looks\": [\"like json\"]}", 7},
        {"\xE4\xB8\xAD\xE6\x96\x87", 8},  // CJK text
        {"party \xF0\x9F\x8E\x89", 9},    // outside the BMP
    };
    {
        SettingsStore store = SettingsStore::open(file);
        // ~value differs from value for every int (~0 is -1, ~INT_MAX is INT_MIN), so the second
        // pass really changes each key.
        for (const auto& [key, value] : written) store.setInt(key, ~value);
        for (const auto& [key, value] : written) store.setInt(key, value);  // overwrite, not duplicate
    }
    // Starts after the writing store is gone, so it hears only the reopening and the reads.
    engine::log::Capture log;
    SettingsStore reopened = SettingsStore::open(file);
    // entries() is expected in key order, while the list above is not sorted. The keys are unique,
    // so the values never decide the order of the pairs.
    Entries sorted = written;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(reopened.entries(), sorted);
    for (const auto& [key, value] : written) {
        EXPECT_TRUE(reopened.hasKey(key)) << key;
        // 123 is not among the written values, so a lost key cannot pass by way of the default.
        EXPECT_EQ(reopened.getInt(key, 123), value) << key;
    }
    EXPECT_TRUE(log.errors().empty());
    EXPECT_FALSE(fs::exists(folder.path() / "settings.json.tmp"));
}

// bytes is a std::string because one case consists of zero bytes, which a plain C string would cut
// to nothing.
struct CorruptCase {
    const char* name;
    std::string bytes;
};

// GoogleTest finds this by argument type and prints the name in place of the contents, which run
// to over 100,000 bytes for DeepNesting.
void PrintTo(const CorruptCase& c, std::ostream* os) {
    *os << c.name;
}

class SettingsStoreCorruptFile : public testing::TestWithParam<CorruptCase> {};

TEST_P(SettingsStoreCorruptFile, IsMovedAsideAndStoreStartsEmpty) {
    TempFolder folder;
    const fs::path file = folder.path() / "settings.json";
    const std::string& bytes = GetParam().bytes;
    writeBytes(file, bytes);

    // Must exist before the open, since the open itself reports the corrupt file.
    engine::log::Capture log;
    SettingsStore store = SettingsStore::open(file);
    EXPECT_TRUE(store.entries().empty());
    EXPECT_TRUE(mentions(log.errors(), file)) << testing::PrintToString(log.errors());
    EXPECT_FALSE(fs::exists(file));
    EXPECT_EQ(readBytes(folder.path() / "settings.json.corrupt-1"), bytes);

    // The store works normally afterwards.
    store.setInt("Music", 1);
    EXPECT_EQ(SettingsStore::open(file).getInt("Music", 0), 1);
    // Still the one error from the first open: neither the save nor the second open added another.
    EXPECT_EQ(log.errors().size(), 1u);
}

// An empty file counts as corrupt, unlike a missing one. The top-level array and number are valid
// JSON but not an object. DeepNesting is well formed too, yet its 50,000 nested arrays condemn the
// whole file, where a shallow [1] costs only its own entry in the cases further down. The closing
// lambda supplies the test names, which GoogleTest wants unique and made of letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, SettingsStoreCorruptFile,
    testing::Values(CorruptCase{"Empty", ""}, CorruptCase{"NotJson", "Sound=1\nMusic=0\n"},
                    CorruptCase{"Truncated", "{\n  \"Music\": 1,\n  \"So"},
                    CorruptCase{"TruncatedNumber", "{\"Music\": 1, \"Sound\": -"},
                    CorruptCase{"TrailingGarbage", "{\"Music\": 1} {"},
                    CorruptCase{"TopLevelArray", "[1, 2]"}, CorruptCase{"TopLevelNumber", "3"},
                    CorruptCase{"DeepNesting",
                                "{\"a\": " + std::string(50000, '[') + std::string(50000, ']') + "}"},
                    CorruptCase{"InvalidUtf8OutsideText", "{\"a\": 1\xFF}"},
                    CorruptCase{"BinaryZeros", std::string(8, '\0')}),
    [](const testing::TestParamInfo<CorruptCase>& testCase) { return std::string(testCase.param.name); });

// A file with a few bad entries: every good entry stays, each bad one is named once, and the original
// is kept aside byte for byte.
struct BadEntriesCase {
    const char* name;
    std::string bytes;
    // In key order, as it is compared directly with entries(); capitals sort before small letters,
    // so LevelGun precedes max_level.
    Entries kept;
    // How many entries are refused. The log must hold one line more than this.
    size_t dropped;
};

void PrintTo(const BadEntriesCase& c, std::ostream* os) {
    *os << c.name;
}

class SettingsStoreBadEntries : public testing::TestWithParam<BadEntriesCase> {};

TEST_P(SettingsStoreBadEntries, KeepTheGoodOnesAndTheOriginalAside) {
    TempFolder folder;
    const fs::path file = folder.path() / "settings.json";
    writeBytes(file, GetParam().bytes);

    engine::log::Capture log;
    SettingsStore store = SettingsStore::open(file);
    EXPECT_EQ(store.entries(), GetParam().kept);
    EXPECT_EQ(readBytes(folder.path() / "settings.json.corrupt-1"), GetParam().bytes);
    EXPECT_EQ(SettingsStore::open(file).entries(), GetParam().kept) << "the good entries are on disk";
    // Copied after the second open, so a complaint about the rewritten file would also upset the
    // count.
    const auto errors = log.errors();
    // One line for each dropped entry, then one more for the file: EveryOtherType drops 5 and
    // expects 6. It is an ASSERT because the loop below indexes errors by the dropped count.
    ASSERT_EQ(errors.size(), GetParam().dropped + 1) << testing::PrintToString(errors);
    for (size_t i = 0; i < GetParam().dropped; ++i)
        EXPECT_NE(errors[i].find("dropped an entry"), std::string::npos) << errors[i];
    for (const std::string& line : errors) EXPECT_NE(line.find(file.string()), std::string::npos) << line;
}

// The two numbers lie one past each end of int: 2147483648 is INT_MAX + 1 and -2147483649 is
// INT_MIN - 1. A byte FF inside a key costs only that entry, while outside text it spoils the
// whole file, as InvalidUtf8OutsideText shows. Nothing is converted: 1.5 is not rounded and true
// does not become 1.
INSTANTIATE_TEST_SUITE_P(
    Cases, SettingsStoreBadEntries,
    testing::Values(
        BadEntriesCase{"TextAmongBestScores",
                       "{\"LevelGun\": 31, \"LevelClock\": \"12\", \"max_level\": 4}",
                       {{"LevelGun", 31}, {"max_level", 4}},
                       1},
        BadEntriesCase{"AboveInt32", "{\"LevelGun\": 2147483648, \"max_level\": 4}", {{"max_level", 4}}, 1},
        BadEntriesCase{"BelowInt32", "{\"Music\": -2147483649}", {}, 1},
        BadEntriesCase{"KeyWithByteFF", "{\"\xFF\": 1, \"max_level\": 4}", {{"max_level", 4}}, 1},
        BadEntriesCase{"EveryOtherType",
                       "{\"A\": 1.5, \"B\": true, \"C\": null, \"D\": {\"on\": 1}, \"E\": [1], \"F\": 6}",
                       {{"F", 6}},
                       5}),
    [](const testing::TestParamInfo<BadEntriesCase>& testCase) { return std::string(testCase.param.name); });

// Special files in the file's place: refused at once (never waited on or followed), moved aside as
// they are, and what they pointed at is untouched.
TEST(SettingsStore, AFifoOrALinkInTheFilesPlaceIsMovedAsideAtOnce) {
    TempFolder folder;
    const fs::path file = folder.path() / "settings.json";
    const fs::path victim = folder.path() / "victim";
    // Valid settings on purpose: a store that followed the link would show max_level 9 instead of
    // being empty.
    writeBytes(victim, "{\"max_level\": 9}");
    // The order matters for the checks after the loop: the FIFO goes first and becomes corrupt-1,
    // the link second and becomes corrupt-2.
    for (const bool fifo : {true, false}) {
        if (fifo)
            ASSERT_EQ(::mkfifo(file.c_str(), 0644), 0);
        else
            fs::create_symlink(victim, file);
        // A new capture in each round, so the count of one error applies to that round alone.
        engine::log::Capture log;
        SettingsStore store = SettingsStore::open(file);
        EXPECT_TRUE(store.entries().empty());
        ASSERT_EQ(log.errors().size(), 1u);
        EXPECT_NE(log.errors()[0].find(fifo ? "(a FIFO)" : "(a link)"), std::string::npos) << log.errors()[0];
        store.setInt("Music", 1);
        // symlink_status looks at the name itself; plain status would follow a link and accept the
        // victim as a regular file.
        EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(file)));
        // Clears the name for the next round, as create_symlink fails where something already
        // exists.
        fs::remove(file);
    }
    EXPECT_TRUE(fs::is_fifo(folder.path() / "settings.json.corrupt-1"));
    EXPECT_TRUE(fs::is_symlink(folder.path() / "settings.json.corrupt-2"));
    EXPECT_EQ(readBytes(victim), "{\"max_level\": 9}");
}

TEST(SettingsStore, ASaveNeverWritesThroughALinkPlantedAsTheTempFile) {
    TempFolder folder;
    const fs::path file = folder.path() / "settings.json";
    const fs::path victim = folder.path() / "victim";
    writeBytes(victim, "precious");
    // Opening this name in the ordinary way to write would follow the link and empty the victim.
    fs::create_symlink(victim, folder.path() / "settings.json.tmp");
    engine::log::Capture log;
    SettingsStore store = SettingsStore::open(file);
    store.setInt("max_level", 3);
    EXPECT_EQ(readBytes(victim), "precious");
    EXPECT_EQ(SettingsStore::open(file).entries(), (Entries{{"max_level", 3}}));
    EXPECT_TRUE(log.errors().empty()) << testing::PrintToString(log.errors());
}

TEST(SettingsStore, AFileThisRunMayNotReadIsLeftInPlaceAndNotSavedOver) {
    TempFolder folder;
    const fs::path file = folder.path() / "settings.json";
    writeBytes(file, "{\"max_level\": 9}");
    // Read as "nobody" from a folder of root's own; as another user, a file of its own it may not read.
    pid_t child = ::fork();
    ASSERT_NE(child, -1);
    // The child reports through its exit code, because failures recorded by GoogleTest in a forked
    // copy do not reach the parent. Leaving by _exit skips the destructors, so the child does not
    // delete the folder the parent still needs.
    if (child == 0) {
        // Mode 0 does not stop root from reading, so root gives up its identity instead; mkdtemp
        // made the folder for its owner alone, which shuts the new user out.
        if (::geteuid() == 0) {
            // The group goes first: once the user id is dropped, the process may no longer change
            // its group. Exit code 77 tells the parent to skip.
            if (::setgid(65534) != 0 || ::setuid(65534) != 0) ::_exit(77);
        } else {
            ::chmod(file.c_str(), 0);
        }
        engine::log::Capture log;
        SettingsStore store = SettingsStore::open(file);
        store.setInt("max_level", 0);
        const bool sayWhy = !log.errors().empty() &&
                            log.errors()[0].find("cannot read " + file.string()) != std::string::npos &&
                            log.errors()[0].find("left it in place") != std::string::npos;
        ::_exit(sayWhy && !store.saveProblem().empty() ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ::chmod(file.c_str(), 0644);
    // WEXITSTATUS means something only if the child exited by itself, so WIFEXITED is asked first.
    if (WIFEXITED(status) && WEXITSTATUS(status) == 77) GTEST_SKIP() << "cannot play another user here";
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the child's checks failed";
    EXPECT_EQ(readBytes(file), "{\"max_level\": 9}");
    EXPECT_FALSE(fs::exists(folder.path() / "settings.json.corrupt-1"));
}

TEST(SettingsStore, SeveralValuesAtOnceAreSavedOnce) {
    TempFolder folder;
    savesDone = 0;
    SettingsStore::setSaveStepHook([](SettingsStore::SaveStep step) {
        if (step == SettingsStore::SaveStep::FolderSynced) ++savesDone;
    });
    SettingsStore store = SettingsStore::open(folder.path() / "settings.json");
    Entries many;
    for (int i = 0; i < 10000; ++i) many.emplace_back(fmt::format("key {}", i), i);
    // One call for 10,000 entries must give one save, where separate setInt calls that change
    // something save each time.
    store.setInts(many);
    // The hook belongs to the class, not to this store, so left in place it would go on counting
    // in later tests.
    SettingsStore::setSaveStepHook(nullptr);
    EXPECT_EQ(savesDone, 1);
    EXPECT_EQ(SettingsStore::open(folder.path() / "settings.json").entries().size(), 10000u);
}

TEST(SettingsStore, AStoreThatMayNotSaveSaysSoOnceAndWritesNothing) {
    TempFolder folder;
    const fs::path file = folder.path() / "settings.json";
    writeBytes(file, "{\"max_level\": 9}");
    engine::log::Capture log;
    SettingsStore store = SettingsStore::open(file, "another game is running");
    store.setInt("max_level", 0);
    store.setInt("LevelGun", 1);
    EXPECT_EQ(store.saveProblem(), "another game is running");
    // One error for the open and both refused changes together; the test does not fix which of
    // them logs it.
    EXPECT_EQ(log.errors().size(), 1u) << testing::PrintToString(log.errors());
    EXPECT_EQ(readBytes(file), "{\"max_level\": 9}");
}

TEST(SettingsStore, AKeyThatIsNotUtf8IsKeptAsOnDisk) {
    TempFolder folder;
    SettingsStore store = SettingsStore::open(folder.path() / "settings.json");
    store.setInt("a\xFF", 1);
    // The byte FF is replaced by U+FFFD, which is EF BF BD in UTF-8. The key changes in memory at
    // once, so the store answers the same before and after a reopen.
    EXPECT_EQ(store.entries(), (Entries{{"a\xEF\xBF\xBD", 1}}));
    EXPECT_EQ(SettingsStore::open(folder.path() / "settings.json").entries(), store.entries());
}

TEST(SettingsStore, LaterCorruptionNeverOverwritesAnEarlierCopy) {
    TempFolder folder;
    const fs::path file = folder.path() / "settings.json";
    writeBytes(file, "first broken");
    // The result is not needed: opening alone moves the broken file aside and frees the name for
    // the next one.
    SettingsStore::open(file);
    writeBytes(file, "second broken");
    SettingsStore::open(file);
    EXPECT_EQ(readBytes(folder.path() / "settings.json.corrupt-1"), "first broken");
    EXPECT_EQ(readBytes(folder.path() / "settings.json.corrupt-2"), "second broken");
}

TEST(SettingsStore, UnreadableFileIsMovedAside) {
    TempFolder folder;
    const fs::path file = folder.path() / "settings.json";
    // A folder in the file's place cannot be read, even by root.
    fs::create_directory(file);
    engine::log::Capture log;
    SettingsStore store = SettingsStore::open(file);
    EXPECT_TRUE(store.entries().empty());
    EXPECT_TRUE(mentions(log.errors(), file)) << testing::PrintToString(log.errors());
    EXPECT_TRUE(fs::is_directory(folder.path() / "settings.json.corrupt-1"));
    store.setInt("Music", 1);
    EXPECT_EQ(SettingsStore::open(file).getInt("Music", 0), 1);
}

// Checks an unwritable folder: values stay in memory, one error for the whole run of failed writes,
// the good file untouched.
void expectWritesFailCleanly(SettingsStore& store, const fs::path& file, const std::string& goodBytes) {
    // Starts after the caller has opened the store, so only the failed saves are counted.
    engine::log::Capture log;
    store.setInt("Music", 0);
    store.setInt(std::string(200, 'k'), 2);
    // The default 5 differs from both values set, so a value lost with its failed save would show.
    EXPECT_EQ(store.getInt("Music", 5), 0);
    EXPECT_EQ(store.getInt(std::string(200, 'k'), 5), 2);
    ASSERT_EQ(log.errors().size(), 1u) << testing::PrintToString(log.errors());
    EXPECT_NE(log.errors()[0].find(file.string()), std::string::npos) << log.errors()[0];
    // Empty goodBytes means that no earlier file exists to compare with.
    if (!goodBytes.empty()) {
        EXPECT_EQ(readBytes(file), goodBytes);
    }
}

TEST(SettingsStore, ReadOnlyFolderKeepsValuesForTheRun) {
    if (::geteuid() == 0) GTEST_SKIP() << "root writes into read-only folders";
    TempFolder folder;
    const fs::path file = folder.path() / "settings.json";
    SettingsStore::open(file).setInt("Music", 1);
    const std::string good = readBytes(file);
    SettingsStore store = SettingsStore::open(file);
    // Without write permission nothing can be created or renamed in the folder, though the file
    // can still be read for the comparison. TempFolder gives the permission back before it removes
    // everything.
    fs::permissions(folder.path(), fs::perms::owner_read | fs::perms::owner_exec);
    expectWritesFailCleanly(store, file, good);
}

TEST(SettingsStore, FolderThatIsAFileKeepsValuesForTheRun) {
    TempFolder folder;
    writeBytes(folder.path() / "blocker", "not a folder");
    // The path leads through a regular file, so no save can succeed, not even for root.
    const fs::path file = folder.path() / "blocker" / "settings.json";
    SettingsStore store = SettingsStore::open(file);
    expectWritesFailCleanly(store, file, "");
}

TEST(SettingsStore, FirstSaveThatWorksAgainKeepsEverythingSetMeanwhile) {
    TempFolder folder;
    writeBytes(folder.path() / "blocker", "not a folder");
    const fs::path file = folder.path() / "blocker" / "settings.json";
    SettingsStore store = SettingsStore::open(file);
    engine::log::Capture log;
    store.setInt("max_level", 4);
    store.setInt("SoundRavo", 2);

    fs::remove(folder.path() / "blocker");
    fs::create_directory(folder.path() / "blocker");
    // This set changes one key, but the save has to carry the two that failed earlier as well.
    store.setInt("MusicKey", 1);
    EXPECT_EQ(SettingsStore::open(file).entries(),
              (Entries{{"MusicKey", 1}, {"SoundRavo", 2}, {"max_level", 4}}));
    EXPECT_TRUE(log.contains(fmt::format("settings: saved {} again", file.string())));

    // A new run of failures is reported again.
    fs::remove_all(folder.path() / "blocker");
    writeBytes(folder.path() / "blocker", "not a folder");
    store.setInt("max_level", 5);
    // Two errors for three failed saves: the first two belong to one run, and the success between
    // them and the third starts a new one.
    EXPECT_EQ(log.errors().size(), 2u) << testing::PrintToString(log.errors());
}

TEST(SettingsStore, AnUnchangedValueIsSavedAgainOnlyAfterAFailedSave) {
    TempFolder folder;
    const fs::path file = folder.path() / "blocker" / "settings.json";
    fs::create_directory(folder.path() / "blocker");
    savesDone = 0;
    SettingsStore::setSaveStepHook([](SettingsStore::SaveStep step) {
        if (step == SettingsStore::SaveStep::FolderSynced) ++savesDone;
    });
    SettingsStore store = SettingsStore::open(file);
    store.setInt("SoundRavo", 1);
    // The same value again after a good save must not write, so the count stays at 1.
    store.setInt("SoundRavo", 1);
    EXPECT_EQ(savesDone, 1);
    store.setInt("SoundRavo", 0);
    EXPECT_EQ(savesDone, 2);

    fs::remove_all(folder.path() / "blocker");
    writeBytes(folder.path() / "blocker", "not a folder");
    {
        engine::log::Capture quiet;
        store.setInt("max_level", 3);
    }
    fs::remove(folder.path() / "blocker");
    fs::create_directory(folder.path() / "blocker");
    store.setInt("SoundRavo", 0);  // unchanged, but the file lacks what failed to go out
    SettingsStore::setSaveStepHook(nullptr);
    // First value, change to 0 and the retry make 3; the failed save of max_level is not counted.
    EXPECT_EQ(savesDone, 3);
    EXPECT_EQ(SettingsStore::open(file).entries(), (Entries{{"SoundRavo", 0}, {"max_level", 3}}));
}

TEST(SettingsStore, ChangesInABatchGoOutInOneSaveWhenTheOutermostBatchEnds) {
    TempFolder folder;
    const fs::path file = folder.path() / "settings.json";
    savesDone = 0;
    SettingsStore::setSaveStepHook([](SettingsStore::SaveStep step) {
        if (step == SettingsStore::SaveStep::FolderSynced) ++savesDone;
    });
    SettingsStore store = SettingsStore::open(file);
    {
        const SettingsStore::SaveBatch outer(store);
        store.setInt("SoundRavo", 1);
        {
            // When the inner batch ends, the outer one is still open, so nothing may be written
            // yet.
            const SettingsStore::SaveBatch inner(store);
            store.setInt("MusicKey", 1);
        }
        EXPECT_EQ(savesDone, 0);
        EXPECT_FALSE(fs::exists(file));
        EXPECT_EQ(store.getInt("MusicKey", 0), 1) << "the store answers what was set at once";
    }
    EXPECT_EQ(savesDone, 1);
    EXPECT_EQ(SettingsStore::open(file).entries(), (Entries{{"MusicKey", 1}, {"SoundRavo", 1}}));
    { const SettingsStore::SaveBatch nothingChanged(store); }
    SettingsStore::setSaveStepHook(nullptr);
    // Still 1: a batch in which nothing changed ends without a save.
    EXPECT_EQ(savesDone, 1);
}

TEST(SettingsStore, FullDiskNeverTruncatesTheGoodFile) {
    TempFolder folder;
    const fs::path file = folder.path() / "settings.json";
    SettingsStore::open(file).setInt("Music", 1);
    const std::string good = readBytes(file);

    // A file size limit makes writes fail part-way, as a full disk does; the child keeps it to itself.
    pid_t child = ::fork();
    ASSERT_NE(child, -1);
    if (child == 0) {
        ::signal(SIGXFSZ, SIG_IGN);
        // Any full replacement holds more than the old contents, so it cannot fit in half their
        // size; a 20-byte file would allow 10. SIGXFSZ is ignored because by default it ends the
        // process, whereas now the write just returns an error the store can handle.
        const auto half = static_cast<rlim_t>(good.size() / 2);
        rlimit limit{half, half};
        ::setrlimit(RLIMIT_FSIZE, &limit);
        SettingsStore store = SettingsStore::open(file);
        // The helper's checks run in the child, and HasFailure turns their outcome into the exit
        // code.
        expectWritesFailCleanly(store, file, good);
        ::_exit(testing::Test::HasFailure() ? 1 : 0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the child's checks failed";
    // The parent has no size limit, so it can read the file and reopen the store normally.
    EXPECT_EQ(readBytes(file), good);
    EXPECT_FALSE(fs::exists(folder.path() / "settings.json.tmp")) << "a failed write leaves no partial file";
    EXPECT_EQ(SettingsStore::open(file).entries(), (Entries{{"Music", 1}}));
}

}  // namespace
