#pragma once
// Runs the built program as a player or a shell does: its own process, its own environment, its
// output kept for the test. Also a scratch copy of the resources folder for tests that break files.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "unit/support/temp_folder.h"

extern char** environ;

namespace fault_test {

namespace fs = std::filesystem;

inline std::string readFile(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

inline std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// The lines of `text` that contain `part`.
inline std::vector<std::string> linesWith(const std::string& text, const std::string& part) {
    std::vector<std::string> found;
    for (auto& line : linesOf(text))
        if (line.find(part) != std::string::npos) found.push_back(line);
    return found;
}

// A folder of the test's own, removed at the end.
using ScratchFolder = test_support::TempFolder;

// The game's resources folder copied, so that a test can remove or cut files in it.
class ResourcesCopy {
public:
    ResourcesCopy() : folder_("resources") {
        fs::copy(fs::path(RAVO_SOURCE_DIR) / "resources", root(), fs::copy_options::recursive);
    }
    fs::path root() const { return folder_.path() / "resources"; }
    void remove(const std::string& file) const { ASSERT_TRUE(fs::remove(root() / file)) << file; }
    // Keeps the first half of the file, as an interrupted copy or download leaves it.
    void truncateToHalf(const std::string& file) const {
        const fs::path path = root() / file;
        ASSERT_TRUE(fs::exists(path)) << file;
        fs::resize_file(path, fs::file_size(path) / 2);
    }

private:
    ScratchFolder folder_;
};

struct GameRun {
    std::optional<int> exitCode;  // none when a signal ended it
    int signal = 0;
    bool timedOut = false;
    std::string out;
    std::string err;
};

inline void PrintTo(const GameRun& run, std::ostream* os) {
    *os << "exit "
        << (run.exitCode ? std::to_string(*run.exitCode) : "by signal " + std::to_string(run.signal))
        << (run.timedOut ? " (timed out)" : "") << "\nstderr:\n"
        << run.err;
}

// Environment changes for a run: a value sets the variable, none unsets it.
using EnvChanges = std::map<std::string, std::optional<std::string>>;

// Runs the built ravogame with `args` in `workDir`; a run that outlasts `timeout` is killed.
inline GameRun runGame(const std::vector<std::string>& args, const fs::path& workDir,
                       const EnvChanges& env = {}, std::chrono::seconds timeout = std::chrono::seconds(60)) {
    std::map<std::string, std::string> variables;
    for (char** e = environ; *e; ++e) {
        const std::string entry(*e);
        const auto eq = entry.find('=');
        if (eq != std::string::npos) variables[entry.substr(0, eq)] = entry.substr(eq + 1);
    }
    for (const auto& [name, value] : env) {
        if (value)
            variables[name] = *value;
        else
            variables.erase(name);
    }
    // Everything the child needs is made before the fork: after it only exec-safe calls are allowed.
    std::vector<std::string> envText;
    for (const auto& [name, value] : variables) envText.push_back(name + "=" + value);
    std::vector<char*> envp;
    for (auto& text : envText) envp.push_back(text.data());
    envp.push_back(nullptr);
    std::vector<std::string> argText{RAVO_GAME_PATH};
    argText.insert(argText.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (auto& text : argText) argv.push_back(text.data());
    argv.push_back(nullptr);
    const std::string outFile = (workDir / "game.stdout").string();
    const std::string errFile = (workDir / "game.stderr").string();
    const std::string dir = workDir.string();

    GameRun run;
    const pid_t child = ::fork();
    if (child < 0) {
        ADD_FAILURE() << "fork: " << std::strerror(errno);
        return run;
    }
    if (child == 0) {
        const int out = ::open(outFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        const int err = ::open(errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        const int in = ::open("/dev/null", O_RDONLY);
        if (out < 0 || err < 0 || in < 0 || ::chdir(dir.c_str()) != 0) ::_exit(126);
        ::dup2(in, 0);
        ::dup2(out, 1);
        ::dup2(err, 2);
        ::execve(argv[0], argv.data(), envp.data());
        ::_exit(127);
    }
    int status = 0;
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (::waitpid(child, &status, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() > deadline) {
            run.timedOut = true;
            ::kill(child, SIGKILL);
            ::waitpid(child, &status, 0);
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    if (WIFEXITED(status)) run.exitCode = WEXITSTATUS(status);
    if (WIFSIGNALED(status)) run.signal = WTERMSIG(status);
    run.out = readFile(outFile);
    run.err = readFile(errFile);
    return run;
}

// Writes `text` to `file` (a script for --script, say) and answers the file's path.
inline std::string writeFile(const fs::path& file, const std::string& text) {
    std::ofstream(file, std::ios::binary | std::ios::trunc) << text;
    return file.string();
}

}  // namespace fault_test
