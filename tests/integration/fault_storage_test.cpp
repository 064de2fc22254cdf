// The game on a data folder it cannot write to (a full disk, a read-only folder): it plays on with
// what it has in memory, says so in one line, and the settings file on disk stays as it was.
#include <grp.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>

#include "integration/game_process.h"
#include "integration/play_session.h"

namespace {

namespace fs = std::filesystem;
using play_test::DataFolder;
using play_test::PlaySession;

constexpr int kCannotRestrict = 77;

std::string taps(int n) {
    std::string s;
    for (int i = 0; i < n; ++i) s += "tap LevelClickOnTheButton/button\n";
    return s;
}

// Progress from an earlier run: a best score of a level this run does not touch.
void playEarlierRun(const fs::path& data) {
    app::Options options;
    options.settings = {{"LevelGun", 25}};
    PlaySession earlier(data, options);
}

// Mutes the sound, wins level 1 and goes on to level 2 while no save can work.
void playWhileSavesFail(const fs::path& data) {
    engine::log::Capture log;
    app::Options options;
    options.debug = true;  // keeps the log on, as a developer runs it
    PlaySession game(data, options);
    game.play("until-state MainUI 10\ntap MainUI/soundBtn\n" + play_test::toLevel(0) + taps(300) +
              "until-state ResultUI 7000\nframes 40\ntap ResultUI/nextBtn\nuntil-state PlayUI 10\nreport\n");
    EXPECT_EQ(game.report().back()["curLevel"], 1) << "level 2 opened from memory";
    EXPECT_EQ(game.setting("SoundRavo"), 2);
    EXPECT_EQ(game.setting("max_level"), 1);
    EXPECT_EQ(game.setting("LevelClickOnTheButton"), 300);
    EXPECT_EQ(game.setting("LevelGun"), 25) << "what the file held is still there";

    const auto settingsFile = (data / "settings.json").string();
    std::vector<std::string> aboutSettings;
    for (const auto& line : log.texts())
        if (line.find(settingsFile) != std::string::npos) aboutSettings.push_back(line);
    EXPECT_EQ(aboutSettings.size(), 1u) << testing::PrintToString(log.texts());
    const auto errors = log.errors();
    for (size_t i = 0; i < errors.size(); ++i)
        for (size_t j = i + 1; j < errors.size(); ++j) EXPECT_NE(errors[i], errors[j]) << "repeated";
}

// Runs `play` in a child process that `restrict` has set up; false when the restriction cannot be had.
bool playInRestrictedChild(const std::function<bool()>& restrict, const std::function<void()>& play) {
    const pid_t child = ::fork();
    EXPECT_NE(child, -1);
    if (child == 0) {
        ::prctl(PR_SET_PDEATHSIG, SIGKILL);
        if (!restrict()) ::_exit(kCannotRestrict);
        play();
        ::_exit(testing::Test::HasFailure() ? 1 : 0);
    }
    int status = 0;
    EXPECT_EQ(::waitpid(child, &status, 0), child);
    if (WIFEXITED(status) && WEXITSTATUS(status) == kCannotRestrict) return false;
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the run's checks failed (see above)";
    return true;
}

// After the restricted run: the file is byte for byte what it was, and the next run starts from it.
void expectEarlierProgressKept(const fs::path& data, const std::string& earlierBytes) {
    EXPECT_EQ(fault_test::readFile(data / "settings.json"), earlierBytes);
    EXPECT_FALSE(fs::exists(data / "settings.json.tmp")) << "a failed save leaves no partial file";
    PlaySession next(data);
    EXPECT_EQ(next.setting("LevelGun"), 25);
    EXPECT_EQ(next.setting("max_level"), -1) << "nothing of the unsaved run reached the disk";
}

TEST(FaultStorage, FullDiskGamePlaysOnFromMemoryAndTheFileStaysAsItWas) {
    DataFolder data;
    playEarlierRun(data.path());
    const std::string earlier = fault_test::readFile(data.path() / "settings.json");

    // No file may grow by a byte: every write fails as on a full disk (EFBIG in place of ENOSPC).
    const bool ran = playInRestrictedChild(
        [] {
            ::signal(SIGXFSZ, SIG_IGN);
            const rlimit none{0, 0};
            return ::setrlimit(RLIMIT_FSIZE, &none) == 0;
        },
        [&] { playWhileSavesFail(data.path()); });
    ASSERT_TRUE(ran) << "could not limit the file size";
    expectEarlierProgressKept(data.path(), earlier);
}

TEST(FaultStorage, ReadOnlyDataFolderGamePlaysOnFromMemoryAndTheFileStaysAsItWas) {
    DataFolder data;
    playEarlierRun(data.path());
    const std::string earlier = fault_test::readFile(data.path() / "settings.json");

    // chmod does not stop root, so root plays as the unprivileged "nobody" on a folder it does not own.
    const fs::path folder = data.path();
    const bool ran = playInRestrictedChild(
        [&] {
            if (::geteuid() == 0) {
                constexpr uid_t kNobody = 65534;
                if (::setgroups(0, nullptr) != 0 || ::setgid(kNobody) != 0 || ::setuid(kNobody) != 0)
                    return false;
            } else if (::chmod(folder.c_str(), 0500) != 0) {
                return false;
            }
            const fs::path probe = folder / "probe";
            const int fd = ::open(probe.c_str(), O_WRONLY | O_CREAT, 0644);
            if (fd < 0) return true;
            ::close(fd);
            ::unlink(probe.c_str());
            return false;  // still writable: nothing would be shown
        },
        [&] { playWhileSavesFail(data.path()); });
    ::chmod(folder.c_str(), 0755);
    if (!ran) GTEST_SKIP() << "cannot make the data folder read-only for the game here";
    expectEarlierProgressKept(data.path(), earlier);
}

}  // namespace
