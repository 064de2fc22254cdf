// The settings store against a writer killed mid-save, in a process of its own (fork): every file
// left behind is the old or the new one, never a mix.
#include <fmt/format.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <climits>
#include <filesystem>
#include <thread>

#include "engine/core/random.h"
#include "engine/log/log.h"
#include "engine/storage/settings_store.h"
#include "unit/support/temp_folder.h"

namespace {

namespace fs = std::filesystem;
using engine::storage::SettingsStore;
using Entries = std::vector<std::pair<std::string, int>>;

using test_support::readBytes;
using test_support::TempFolder;

// A writer killed at random moments: every file left behind parses and is the complete result of some
// setInt, never older than what an earlier check saw.
TEST(SettingsStoreAtomicity, KillDuringWritesLeavesOldOrNewFile) {
    TempFolder folder;
    const fs::path file = folder.path() / "settings.json";
    constexpr int kSlots = 8;
    auto slotKey = [](int slot) { return fmt::format("slot {}", slot); };
    {
        SettingsStore store = SettingsStore::open(file);
        for (int slot = 0; slot < kSlots; ++slot) store.setInt(slotKey(slot), slot);
    }
    // Write number n goes into slot n % kSlots, so the newest number fixes every other slot's value.
    auto newestOf = [&](const Entries& entries) {
        int newest = INT_MIN;
        for (const auto& entry : entries) newest = std::max(newest, entry.second);
        return newest;
    };
    auto expectedAfter = [&](int newest) {
        Entries expected;
        for (int slot = 0; slot < kSlots; ++slot)
            expected.emplace_back(slotKey(slot), newest - ((newest - slot) % kSlots));
        std::sort(expected.begin(), expected.end());
        return expected;
    };

    engine::core::Random delays(2024);
    int previous = kSlots - 1;
    const int first = previous;
    for (int round = 0; round < 200; ++round) {
        pid_t writer = ::fork();
        ASSERT_NE(writer, -1);
        if (writer == 0) {
            ::prctl(PR_SET_PDEATHSIG, SIGKILL);
            engine::log::clearSinks();
            SettingsStore store = SettingsStore::open(file);
            int n = newestOf(store.entries());
            for (;;) {
                ++n;
                store.setInt(slotKey(n % kSlots), n);
            }
        }
        std::this_thread::sleep_for(std::chrono::microseconds(delays.range(0, 4000)));
        ::kill(writer, SIGKILL);
        int status = 0;
        ASSERT_EQ(::waitpid(writer, &status, 0), writer);

        engine::log::Capture log;
        Entries entries = SettingsStore::open(file).entries();
        ASSERT_TRUE(log.errors().empty()) << "round " << round << ": " << log.errors().front();
        const int newest = newestOf(entries);
        ASSERT_EQ(entries, expectedAfter(newest)) << "round " << round;
        ASSERT_GE(newest, previous) << "round " << round << ": a finished write was lost";
        previous = newest;
    }
    EXPECT_GT(previous, first) << "the writer never got a write done";
    for (const auto& entry : fs::directory_iterator(folder.path()))
        EXPECT_EQ(entry.path().filename().string().find("corrupt"), std::string::npos) << entry.path();
}

// A writer killed at each step of a save in turn: before the rename the old file stands, from the
// rename on the new one; never a mix, never nothing, and the store goes on saving afterwards.
struct KillStep {
    SettingsStore::SaveStep step;
    const char* name;
    bool newValuesStand;
};

void PrintTo(const KillStep& k, std::ostream* os) {
    *os << k.name;
}

SettingsStore::SaveStep killAt;

class SettingsStoreKillAtStep : public testing::TestWithParam<KillStep> {};

TEST_P(SettingsStoreKillAtStep, LeavesTheOldOrTheNewFile) {
    TempFolder folder;
    const fs::path file = folder.path() / "settings.json";
    const Entries before = {{"LevelClickOnTheButton", 280}, {"SoundRavo", 1}, {"max_level", 3}};
    {
        SettingsStore store = SettingsStore::open(file);
        for (const auto& [key, value] : before) store.setInt(key, value);
    }
    const std::string oldBytes = readBytes(file);
    const Entries after = {
        {"LevelClickOnTheButton", 280}, {"LevelGun", 31}, {"SoundRavo", 1}, {"max_level", 3}};

    killAt = GetParam().step;
    pid_t writer = ::fork();
    ASSERT_NE(writer, -1);
    if (writer == 0) {
        engine::log::clearSinks();
        SettingsStore::setSaveStepHook([](SettingsStore::SaveStep step) {
            if (step == killAt) ::raise(SIGKILL);
        });
        SettingsStore store = SettingsStore::open(file);
        store.setInt("LevelGun", 31);  // a new key: the file grows
        ::_exit(0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(writer, &status, 0), writer);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "the writer never reached the step";

    {
        engine::log::Capture log;
        SettingsStore reopened = SettingsStore::open(file);
        EXPECT_TRUE(log.errors().empty()) << testing::PrintToString(log.errors());
        EXPECT_EQ(reopened.entries(), GetParam().newValuesStand ? after : before);
        if (!GetParam().newValuesStand) {
            EXPECT_EQ(readBytes(file), oldBytes) << "the old file is untouched";
        }

        // A temp file left by the kill is simply written over by the next save.
        reopened.setInt("SoundRavo", 2);
        EXPECT_TRUE(log.errors().empty()) << testing::PrintToString(log.errors());
    }
    Entries expected = GetParam().newValuesStand ? after : before;
    for (auto& entry : expected)
        if (entry.first == "SoundRavo") entry.second = 2;
    EXPECT_EQ(SettingsStore::open(file).entries(), expected);
    EXPECT_FALSE(fs::exists(folder.path() / "settings.json.tmp"));
    for (const auto& entry : fs::directory_iterator(folder.path()))
        EXPECT_EQ(entry.path().filename().string().find("corrupt"), std::string::npos) << entry.path();
}

using Step = SettingsStore::SaveStep;
INSTANTIATE_TEST_SUITE_P(Steps, SettingsStoreKillAtStep,
                         testing::Values(KillStep{Step::TempFileCreated, "TempFileCreated", false},
                                         KillStep{Step::TempFileWritten, "TempFileWritten", false},
                                         KillStep{Step::TempFileSynced, "TempFileSynced", false},
                                         KillStep{Step::Renamed, "Renamed", true},
                                         KillStep{Step::FolderSynced, "FolderSynced", true}),
                         [](const testing::TestParamInfo<KillStep>& k) { return std::string(k.param.name); });

}  // namespace
