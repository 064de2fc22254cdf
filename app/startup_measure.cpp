/*
 * Reads the boot clock and this process's entries under /proc, and startupLines combines them into
 * the printed report. The times can be subtracted because they all count seconds since boot.
 */
#include "app/startup_measure.h"

#include <time.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <sstream>

namespace app {

double secondsSinceBoot() {
    timespec now{};
    // CLOCK_BOOTTIME also counts time spent suspended, which CLOCK_MONOTONIC leaves out.
    clock_gettime(CLOCK_BOOTTIME, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9;
}

long clockTicksPerSecond() {
    return sysconf(_SC_CLK_TCK);
}

double processStartSinceBoot() {
    std::ifstream in("/proc/self/stat");
    std::string stat((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The program name (field 2) may hold spaces and brackets: fields are counted after its last ')'.
    const auto afterName = stat.rfind(')');
    // Field 3 starts two characters after the bracket; an unreadable file gives an empty text and
    // ends here with -1.
    if (afterName == std::string::npos || afterName + 2 > stat.size()) return -1;
    std::istringstream fields(stat.substr(afterName + 2));
    std::string field;
    // Field 22 is in clock ticks: 12345 at 100 ticks a second is 123.45 s.
    for (int n = 3; n <= 22 && fields >> field; ++n)
        if (n == 22) return std::stod(field) / static_cast<double>(clockTicksPerSecond());
    return -1;
}

long peakResidentKib() {
    std::ifstream in("/proc/self/status");
    for (std::string line; std::getline(in, line);)
        if (line.rfind("VmHWM:", 0) == 0) return std::stol(line.substr(6));
    return -1;
}

std::string startupLines(const std::string& what, double presentedAt, double mainEnteredAt) {
    char lines[256];
    // snprintf cuts a text too long for the buffer and still ends it with a null.
    std::snprintf(
        lines, sizeof lines,
        "%s: %.1f ms after process start (%.1f ms after main; start known to 1/%ld s)\npeak RSS: %ld KiB\n",
        what.c_str(), (presentedAt - processStartSinceBoot()) * 1000.0,
        (presentedAt - mainEnteredAt) * 1000.0, clockTicksPerSecond(), peakResidentKib());
    return lines;
}

}  // namespace app
