/*
 * Checks that keyNameOfDomKey turns a browser's key strings into desktop key names, and answers
 * with empty text for keys it has no name for.
 */
#include "engine/platform/dom_key_name.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>

using engine::platform::keyNameOfDomKey;

// The desktop window's names (SDL's spelling) for the same keys.
TEST(DomKeyName, BrowserKeysGetTheDesktopNames) {
    const std::pair<const char*, const char*> cases[] = {
        {"a", "A"},           {"Z", "Z"},   {"7", "7"},     {" ", "Space"},        {"Enter", "Return"},
        {"Escape", "Escape"}, {"F9", "F9"}, {"F12", "F12"}, {"ArrowLeft", "Left"}, {"Backspace", "Backspace"},
    };
    for (const auto& [dom, name] : cases) EXPECT_EQ(keyNameOfDomKey(dom), name) << dom;
}

TEST(DomKeyName, KeysWithoutANameGiveNone) {
    // F0 and F13 lie just outside the function keys, and F1x catches a parser that stops at the
    // first non-digit.
    for (const char* dom : {"", "Shift", "Dead", "F0", "F13", "F1x", "Unidentified", "é", "\x7f"})
        EXPECT_EQ(keyNameOfDomKey(dom), "") << dom;
}
