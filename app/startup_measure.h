#pragma once
// How long a program took to show its first frame, counted from the kernel's start of the process
// (so exec and dynamic loading count, which a clock read in main() would miss), and its peak
// resident memory. Shared by the game's --print-startup and the bare start-up floor program, so both
// print the same measure.
#include <string>

namespace app {

// Now, in seconds since boot: the clock the kernel's process start time is kept on.
double secondsSinceBoot();
// This process's start (field 22 of /proc/self/stat, known to one clock tick) in seconds since boot;
// -1 when it cannot be read.
double processStartSinceBoot();
// Clock ticks a second: the resolution of processStartSinceBoot().
long clockTicksPerSecond();
// Peak resident memory (VmHWM) in KiB; -1 when it cannot be read.
long peakResidentKib();

// The two lines both programs print: "<what>: N ms after process start (N ms after main; start known
// to 1/T s)" and "peak RSS: N KiB".
std::string startupLines(const std::string& what, double presentedAt, double mainEnteredAt);

}  // namespace app
