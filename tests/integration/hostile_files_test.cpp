// The game against hostile files and folders, run as a player's shell runs it: text that is not UTF-8,
// FIFOs and links in place of files, a data folder it cannot write or shares with another game. It
// never hangs or crashes, never writes through a planted link, and never loses progress in silence.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <nlohmann/json.hpp>

#include "engine/storage/folder_lock.h"
#include "integration/game_process.h"
#include "integration/play_session.h"

namespace {

namespace fs = std::filesystem;
using fault_test::GameRun;
using fault_test::readFile;
using fault_test::runGame;
using fault_test::ScratchFolder;
using fault_test::writeFile;

// Puts one hostile item in place, runs the built game headless as a child process, and judges it
// from outside by its exit code, standard error, JSON report and the files left on disk.
// headless() builds the command line, and runGame() runs it and kills it at the time limit. A
// killed run has no exit code, so a hang fails the same check that catches a crash. Each test
// works in a scratch folder of its own, and the hostile item must be there before the run starts,
// since the game meets it during startup or its first saves.
constexpr auto kNoHang = std::chrono::seconds(30);

// The order of the arguments is fixed: the language is at index 2, where the UnwritableDataFolder
// test replaces it. Extra arguments go at the end.
std::vector<std::string> headless(const fs::path& data, const fs::path& script,
                                  std::vector<std::string> more = {}) {
    std::vector<std::string> args{"--headless",  "--lang",   "English",      "--data-dir",
                                  data.string(), "--script", script.string()};
    args.insert(args.end(), more.begin(), more.end());
    return args;
}

// Every text the report's snapshots show.
std::vector<std::string> textsOf(const nlohmann::json& report) {
    std::vector<std::string> texts;
    for (const auto& snapshot : report)
        for (const auto& text : snapshot["texts"]) texts.push_back(text["text"]);
    return texts;
}

// With a start position of 0, rfind can match only at the beginning of the text. Tests compare
// just the beginning where the rest of a message varies.
bool anyStartsWith(const std::vector<std::string>& texts, const std::string& prefix) {
    return std::any_of(texts.begin(), texts.end(),
                       [&](const std::string& t) { return t.rfind(prefix, 0) == 0; });
}

// U+FFFD, the replacement character, in UTF-8. It is what the report must show in place of a byte
// that is not valid text.
const std::string kR = "\xEF\xBF\xBD";

// Bytes that are not UTF-8 come in by three ways at once: a language file, the name of the data
// folder and the name of a setting.
TEST(HostileFiles, AReportQuotingTextThatIsNotUtf8IsWrittenWhole) {
    fault_test::ResourcesCopy resources;
    std::string english = readFile(resources.root() / "Language/English.txt");
    // Replaces the 11 characters of "title=Quick" and leaves the rest of the line in place, so the
    // title now starts with "Quick ", then the bad byte. If the language file had no such text,
    // replace() would throw and the test would fail.
    english.replace(english.find("title=Quick"), 11, "title=Quick \xFF");
    writeFile(resources.root() / "Language/English.txt", english);
    ScratchFolder work("report_utf8");
    const fs::path data = work.path() / "caf\xE9";  // a Latin-1 folder name
    const fs::path report = work.path() / "report.json";
    const GameRun run = runGame(headless(data, writeFile(work.path() / "s.txt", "frames 3\nreport\n"),
                                         {"--debug", "--resources", resources.root().string(), "--set",
                                          "k\xFF=1", "--report", report.string()}),
                                work.path(), {}, kNoHang);
    ASSERT_EQ(run.exitCode, 0) << testing::PrintToString(run);
    // The parser throws on text that is not valid UTF-8 and on a cut document, so getting past
    // this line already shows a whole, valid report.
    const auto parsed = nlohmann::json::parse(readFile(report));
    EXPECT_EQ(parsed[0]["settings"]["k" + kR], 1);
    EXPECT_TRUE(anyStartsWith(textsOf(parsed), "Quick " + kR)) << testing::PrintToString(textsOf(parsed));
}

TEST(HostileFiles, AReportThatCannotBeWrittenSaysWhyFailsAndKeepsTheEarlierOne) {
    ScratchFolder work("report_full");
    // Content from before the run: it shows whether a failed write damages a report that is
    // already there.
    const fs::path report = writeFile(work.path() / "report.json", "earlier report");
    const fs::path script = writeFile(work.path() / "s.txt", "report\nreport\nreport\nreport\n");
    // No file of the game may grow past 1500 bytes, as on a full disk; the report is larger than that.
    ::signal(SIGXFSZ, SIG_IGN);
    // The limit is set on the test process itself, and the game inherits it. So is the ignored
    // SIGXFSZ, which survives exec: a write past the limit then fails with an error instead of
    // killing the game. Both are put back after the run, so that later tests can write files.
    rlimit saved{};
    ::getrlimit(RLIMIT_FSIZE, &saved);
    // Only the soft limit is lowered. Lowering the hard limit too would be final for a process
    // without privileges, and the old value could not be restored.
    const rlimit small{1500, saved.rlim_max};
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    // The limit also applies to the files that catch the game's output, so the message looked for
    // below has to fit into the first 1500 bytes of standard error.
    const GameRun run =
        runGame(headless(work.path() / "data", script, {"--report", report}), work.path(), {}, kNoHang);
    ::setrlimit(RLIMIT_FSIZE, &saved);
    ::signal(SIGXFSZ, SIG_DFL);
    // A report that fails while being written ends with 1; a script or report path that is
    // refused, as in the tests below, ends with 2.
    EXPECT_EQ(run.exitCode, 1) << testing::PrintToString(run);
    EXPECT_NE(run.err.find("cannot write report " + report.string() + ": write: File too large"),
              std::string::npos)
        << run.err;
    EXPECT_EQ(readFile(report), "earlier report");
}

// One kind of unusable script. `make` creates it in the given folder and returns the path to pass
// to the game; being a plain function pointer, it takes only lambdas that capture nothing.
struct SpecialScript {
    const char* name;
    fs::path (*make)(const fs::path& folder);
    const char* reason;
};

class HostileScript : public testing::TestWithParam<SpecialScript> {};

TEST_P(HostileScript, IsRefusedAtOnceNamingIt) {
    ScratchFolder work("script");
    const fs::path script = GetParam().make(work.path());
    const GameRun run = runGame(headless(work.path() / "data", script), work.path(), {}, kNoHang);
    EXPECT_EQ(run.exitCode, 2) << testing::PrintToString(run);
    // The message must name the path as it was given, followed by the reason, so that a player can
    // tell which file is meant.
    EXPECT_NE(run.err.find("cannot read script " + script.string() + ": " + GetParam().reason),
              std::string::npos)
        << run.err;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, HostileScript,
    testing::Values(SpecialScript{"Folder", [](const fs::path& f) { return f; },
                                  "is not a regular file (a folder)"},
                    // A FIFO stands for a device: nobody writes to it, so reading it would wait for ever.
                    SpecialScript{"Fifo",
                                  [](const fs::path& f) {
                                      ::mkfifo((f / "pipe").c_str(), 0644);
                                      return f / "pipe";
                                  },
                                  "is not a regular file (a FIFO)"},
                    SpecialScript{"LinkToFifo",
                                  [](const fs::path& f) {
                                      ::mkfifo((f / "pipe").c_str(), 0644);
                                      // The link is followed before the kind of file is judged:
                                      // the message names the link, but the reason describes the
                                      // FIFO behind it.
                                      fs::create_symlink(f / "pipe", f / "zero");
                                      return f / "zero";
                                  },
                                  "is not a regular file (a FIFO)"},
                    SpecialScript{"PastTheCap",
                                  [](const fs::path& f) {
                                      fs::path big = f / "big.txt";
                                      // The stream is a temporary, closed at the end of this
                                      // statement, so the line is on disk before the file is
                                      // resized.
                                      std::ofstream(big) << "frames 1\n";
                                      // One byte past the limit: 16 * 1024 * 1024 + 1 is 16777217.
                                      // The file grows without its content being written out; the
                                      // added part reads as zero bytes.
                                      fs::resize_file(big, 16 * 1024 * 1024 + 1);
                                      return big;
                                  },
                                  "is larger than the limit of 16777216 bytes"}),
    [](const testing::TestParamInfo<SpecialScript>& c) { return std::string(c.param.name); });

// Opening a FIFO for reading normally waits until someone opens it for writing, and here nobody
// does. A start that simply opened the settings would hang until the time limit.
TEST(HostileFiles, ASettingsFileThatIsAFifoDoesNotHoldUpTheStart) {
    ScratchFolder work("settings_fifo");
    const fs::path data = work.path() / "data";
    fs::create_directories(data);
    ASSERT_EQ(::mkfifo((data / "settings.json").c_str(), 0644), 0);
    const GameRun run =
        runGame(headless(data, writeFile(work.path() / "s.txt", "frames 2\n")), work.path(), {}, kNoHang);
    EXPECT_EQ(run.exitCode, 0) << testing::PrintToString(run);
    // The FIFO is moved aside under a new name, not deleted, which frees the name settings.json
    // for a real file.
    EXPECT_TRUE(fs::is_fifo(data / "settings.json.corrupt-1"));
    EXPECT_TRUE(fs::is_regular_file(data / "settings.json")) << "the next save made a file of its own";
}

// Only the beginning of the message is given, because a reason follows the colon.
struct SaveProblemText {
    const char* language;
    const char* prefix;
};

class UnwritableDataFolder : public testing::TestWithParam<SaveProblemText> {};

// A data folder that is a file: the game plays on, but says on standard error (the log is off) and
// once on screen, in the player's language, that progress is not kept.
TEST_P(UnwritableDataFolder, IsToldOnStandardErrorAndOnScreen) {
    ScratchFolder work("unwritable");
    // A regular file stands where the folder should be, so the folder cannot be created and no
    // save can work, not even for root, whom permissions would not stop.
    const fs::path data = writeFile(work.path() / "data", "a file, not a folder");
    const fs::path report = work.path() / "report.json";
    std::vector<std::string> args = headless(data, writeFile(work.path() / "s.txt", "frames 10\nreport\n"),
                                             {"--report", report.string()});
    // Index 2 is the value after --lang in the list that headless() builds.
    args[2] = GetParam().language;
    const GameRun run = runGame(args, work.path(), {}, kNoHang);
    EXPECT_EQ(run.exitCode, 0) << testing::PrintToString(run);
    // Exactly one line: the problem must be reported, but not again at each failed save.
    EXPECT_EQ(fault_test::linesWith(run.err, "settings: cannot save").size(), 1u) << run.err;
    const auto texts = textsOf(nlohmann::json::parse(readFile(report)));
    EXPECT_TRUE(anyStartsWith(texts, GetParam().prefix)) << testing::PrintToString(texts);
    EXPECT_EQ(readFile(data), "a file, not a folder");
}

INSTANTIATE_TEST_SUITE_P(Languages, UnwritableDataFolder,
                         testing::Values(SaveProblemText{"English", "Progress can't be saved: "},
                                         SaveProblemText{"Chinese-S", "进度无法保存："},
                                         SaveProblemText{"Chinese-T", "進度無法儲存："}),
                         [](const testing::TestParamInfo<SaveProblemText>& c) {
                             std::string name = c.param.language;
                             // Test names may hold only letters, digits and underscores, so
                             // Chinese-S becomes ChineseS.
                             name.erase(std::remove(name.begin(), name.end(), '-'), name.end());
                             return name;
                         });

// While one game runs on a folder, a second one on it plays without saving and says so: the first
// one's progress is never overwritten.
TEST(HostileFiles, ASecondGameOnTheSameDataFolderRunsWithoutSaving) {
    ScratchFolder work("two_games");
    const fs::path data = work.path() / "data";
    fs::create_directories(data);
    // Progress of the first game; the value 9 must still be there at the end.
    const std::string progress = writeFile(data / "settings.json", "{\"max_level\": 9}");
    // The lock has to stay held during the whole run below, so `first` must remain in scope until
    // then.
    const auto first = engine::storage::FolderLock::take(data);  // this test is the first game
    ASSERT_EQ(first.outcome(), engine::storage::FolderLock::Outcome::Held);
    const fs::path report = work.path() / "report.json";
    // Setting max_level to 0 gives the second game a value that differs from the 9 on disk, so a
    // save by it would show in the file.
    const GameRun run = runGame(headless(data, writeFile(work.path() / "s.txt", "frames 10\nreport\n"),
                                         {"--set", "max_level=0", "--report", report.string()}),
                                work.path(), {}, kNoHang);
    EXPECT_EQ(run.exitCode, 0) << testing::PrintToString(run);
    EXPECT_EQ(fault_test::linesWith(run.err, "another game is running on " + data.string()).size(), 1u)
        << run.err;
    EXPECT_TRUE(anyStartsWith(textsOf(nlohmann::json::parse(readFile(report))),
                              "Progress can't be saved: another game is running"));
    // Compared as text and not as parsed JSON, so that even a rewrite with equal values would be
    // noticed if the formatting changed.
    EXPECT_EQ(readFile(data / "settings.json"), "{\"max_level\": 9}");
}

// Builds one script line for each tap. The 300 taps of the test below end up as the value 300
// saved under LevelClickOnTheButton.
std::string taps(int n) {
    std::string s;
    for (int i = 0; i < n; ++i) s += "tap LevelClickOnTheButton/button\n";
    return s;
}

// Links to files outside the data folder, planted where the game writes: after a whole attempt with a
// screenshot and a report, every target is as it was.
TEST(HostileFiles, LinksPlantedInTheDataFolderAreNeverWrittenThrough) {
    ScratchFolder work("links");
    const fs::path data = work.path() / "data";
    const fs::path outside = work.path() / "outside";
    fs::create_directories(data);
    fs::create_directories(outside);
    // Names in the data folder that the two runs may write to: the temporary settings file, the
    // analytics log, the lock file, and the screenshot and report that the second run is asked
    // for.
    const std::vector<std::string> planted = {"settings.json.tmp", "analytics.jsonl",
                                              engine::storage::FolderLock::kFileName, "shot.png",
                                              "report.json"};
    for (const std::string& name : planted) {
        // Each target holds its own name, so a changed target and one swapped for another are both
        // noticed.
        writeFile(outside / name, "target of " + name);
        fs::create_symlink(outside / name, data / name);
    }
    // The first run writes its screenshot and report to ordinary paths outside the data folder. It
    // can then succeed as a whole and prove that the game works among the links.
    const fs::path goodShot = work.path() / "good.png";
    const fs::path goodReport = work.path() / "good.json";
    const std::string attempt = play_test::toLevel(0) + taps(300) + "until-state ResultUI 7000\nframes 40\n";
    // A whole level takes longer than the short scripts of the other tests, so this run gets 120
    // seconds instead of kNoHang.
    const GameRun played = runGame(
        headless(
            data,
            writeFile(work.path() / "play.txt", attempt + "screenshot " + goodShot.string() + "\nreport\n"),
            {"--report", goodReport.string()}),
        work.path(), {}, std::chrono::seconds(120));
    EXPECT_EQ(played.exitCode, 0) << testing::PrintToString(played);
    EXPECT_GT(fs::file_size(goodShot), 0u);
    EXPECT_EQ(nlohmann::json::parse(readFile(goodReport)).back()["gameState"], "ResultUI");
    // settings.json itself was not planted. Finding the new score in it shows that the save went
    // through although a link held the name of its temporary file.
    EXPECT_NE(readFile(data / "settings.json").find("\"LevelClickOnTheButton\": 300"), std::string::npos)
        << "the win was saved beside the planted temp link";

    // Screenshot and report names that are links themselves.
    const GameRun linked =
        runGame(headless(data,
                         writeFile(work.path() / "shot.txt",
                                   "frames 2\nscreenshot " + (data / "shot.png").string() + "\n"),
                         {"--report", (data / "report.json").string()}),
                work.path(), {}, kNoHang);
    // The report path is refused because it is a link, even though its target is a regular file
    // that could be written.
    EXPECT_EQ(linked.exitCode, 2) << testing::PrintToString(linked);
    EXPECT_NE(linked.err.find("cannot write report " + (data / "report.json").string() +
                              ": is not a regular file (a link)"),
              std::string::npos)
        << linked.err;

    // Checked after both runs, so it covers the links met during play as well as those passed as
    // output names.
    for (const std::string& name : planted) {
        EXPECT_EQ(readFile(outside / name), "target of " + name) << name;
        // A stale temp file is removed before a save, a link there too; everything else stays.
        if (name != "settings.json.tmp") {
            EXPECT_TRUE(fs::is_symlink(data / name)) << name;
        }
    }
}

}  // namespace
