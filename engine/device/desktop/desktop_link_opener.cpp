/*
 * Checks a link against a fixed list of schemes, then hands it to the spawner, which by default
 * starts the program with posix_spawnp and leaves a detached thread to wait for its exit.
 */
#include "engine/device/desktop/desktop_link_opener.h"

#include <spawn.h>
#include <sys/wait.h>

#include <array>
#include <cctype>
#include <thread>

#include "engine/log/log.h"

extern char** environ;

namespace engine::device {

namespace {

constexpr std::array<std::string_view, 4> kOpenableSchemes = {"http://", "https://", "market://", "mailto:"};

// Only the text is lowered, so the prefix must be given in lower case.
bool startsWithIgnoringCase(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) return false;
    for (size_t i = 0; i < prefix.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
    return true;
}

bool spawnDetached(const std::vector<std::string>& argv) {
    std::vector<char*> args;
    args.reserve(argv.size() + 1);
    // These pointers borrow from argv, which outlives the spawn call; the null added after them
    // marks the end of the array, as posix_spawnp requires.
    for (const std::string& arg : argv) args.push_back(const_cast<char*>(arg.c_str()));
    args.push_back(nullptr);
    pid_t pid = 0;
    if (posix_spawnp(&pid, args[0], nullptr, nullptr, args.data(), environ) != 0) return false;
    // The browser outlives the call; someone has to collect the launcher's exit so it leaves no zombie.
    std::thread([pid] {
        int status = 0;
        waitpid(pid, &status, 0);
    }).detach();
    return true;
}

}  // namespace

DesktopLinkOpener::DesktopLinkOpener() : DesktopLinkOpener(spawnDetached) {}

DesktopLinkOpener::DesktopLinkOpener(Spawner spawner) : spawner_(std::move(spawner)) {}

bool DesktopLinkOpener::IsOpenable(std::string_view url) {
    for (unsigned char c : url)
        if (c < 0x20 || c == 0x7f) return false;
    for (std::string_view scheme : kOpenableSchemes)
        if (startsWithIgnoringCase(url, scheme) && url.size() > scheme.size()) return true;
    return false;
}

void DesktopLinkOpener::openUrl(const std::string& url) {
    if (!IsOpenable(url)) {
        engine::log::error("link not opened, not a web, store or mail link: " + url);
        return;
    }
    if (!spawner_({"xdg-open", url})) engine::log::error("link not opened, xdg-open could not start: " + url);
}

}  // namespace engine::device
