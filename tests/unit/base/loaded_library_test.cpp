/*
 * Loads the C library by name and calls a function found in it, then checks that a missing library
 * or a missing function gives false and a null pointer.
 */
#include "engine/base/loaded_library.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <string>

namespace {

using engine::base::LoadedLibrary;
using Length = std::size_t (*)(const char*);

TEST(LoadedLibrary, FindsTheFunctionsOfALibraryThatIsThere) {
    const LoadedLibrary c("libc.so.6");
    ASSERT_TRUE(c.loaded());
    Length length = nullptr;
    ASSERT_TRUE(c.find("strlen", length));
    EXPECT_EQ(length("four"), 4u);
}

TEST(LoadedLibrary, AMissingLibraryOrFunctionIsAnsweredWithNull) {
    const LoadedLibrary missing("libno-such-library.so.9");
    EXPECT_FALSE(missing.loaded());
    Length length = nullptr;
    EXPECT_FALSE(missing.find("strlen", length));
    EXPECT_EQ(length, nullptr);

    const LoadedLibrary c("libc.so.6");
    // Starts as a usable function pointer, so the check below proves that a failed find clears the
    // caller's pointer.
    Length unknown = &std::char_traits<char>::length;
    EXPECT_FALSE(c.find("no_such_function_here", unknown));
    EXPECT_EQ(unknown, nullptr);
}

}  // namespace
