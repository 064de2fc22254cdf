#pragma once
// Counts the heap allocations made through the global operator new on the calling thread, so a test
// can show that a path allocates nothing. The test program's operator new does the counting; under
// the sanitizers, which bring their own operator new, there is nothing to count with.
#include <cstdint>

namespace test_support {

bool allocationCountingAvailable();
std::uint64_t allocationsOnThisThread();

}  // namespace test_support
