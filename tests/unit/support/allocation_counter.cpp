#include "unit/support/allocation_counter.h"

#include <cstdlib>
#include <new>

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
#define RAVO_SANITIZED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer)
#define RAVO_SANITIZED 1
#endif
#endif

namespace {
thread_local std::uint64_t allocations = 0;
}  // namespace

namespace test_support {

#ifdef RAVO_SANITIZED
bool allocationCountingAvailable() {
    return false;
}
#else
bool allocationCountingAvailable() {
    return true;
}
#endif

std::uint64_t allocationsOnThisThread() {
    return allocations;
}

}  // namespace test_support

#ifndef RAVO_SANITIZED
// The other forms of new (arrays, nothrow) end up here; the library's delete frees with free().
void* operator new(std::size_t size) {
    ++allocations;
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
#endif
