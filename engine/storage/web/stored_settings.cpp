#include "engine/storage/stored_settings.h"

#include <emscripten/emscripten.h>
#include <fmt/format.h>

#include <string>

// localStorage, not IDBFS: its writes are synchronous and whole, so the last save before the tab
// closes is never lost to a pending flush. One entry per settings file, named after the file's path.

// The bodies are JavaScript, which the C++ formatter would break.
// clang-format off

// The entry's length in UTF-8 bytes; -1: there is none; -2: localStorage refused (see ravo_local_problem).
EM_JS(int, ravo_local_length, (const char* key), {
    try {
        var text = localStorage.getItem(UTF8ToString(key));
        return text === null ? -1 : lengthBytesUTF8(text);
    } catch (e) {
        Module["ravoLocalProblem"] = String((e && e.message) || e);
        return -2;
    }
});

EM_JS(void, ravo_local_copy, (const char* key, char* out, int size), {
    stringToUTF8(localStorage.getItem(UTF8ToString(key)) || "", out, size);
});

// 0 when stored; -1 when refused (a full quota, storage switched off).
EM_JS(int, ravo_local_set, (const char* key, const char* text), {
    try {
        localStorage.setItem(UTF8ToString(key), UTF8ToString(text));
        return 0;
    } catch (e) {
        Module["ravoLocalProblem"] = String((e && e.message) || e);
        return -1;
    }
});

// Copies the entry to KEY.corrupt-N (the first N free), then removes it: 0 and the copy's name in
// `where`, or -1 with nothing changed.
EM_JS(int, ravo_local_move_aside, (const char* key, char* where, int size), {
    try {
        var name = UTF8ToString(key);
        var text = localStorage.getItem(name);
        if (text === null) {
            Module["ravoLocalProblem"] = "the entry is gone";
            return -1;
        }
        for (var n = 1;; n++) {
            var aside = name + ".corrupt-" + n;
            if (localStorage.getItem(aside) !== null) continue;
            localStorage.setItem(aside, text);
            localStorage.removeItem(name);
            stringToUTF8(aside, where, size);
            return 0;
        }
    } catch (e) {
        Module["ravoLocalProblem"] = String((e && e.message) || e);
        return -1;
    }
});

EM_JS(void, ravo_local_problem, (char* out, int size), {
    stringToUTF8(String(Module["ravoLocalProblem"] || "localStorage refused"), out, size);
});

// clang-format on

namespace engine::storage {
namespace {

std::string lastProblem() {
    char text[256];
    ravo_local_problem(text, sizeof text);
    return text;
}

}  // namespace

StoredText readStoredSettings(const std::filesystem::path& file, std::size_t maxBytes) {
    const std::string key = file.string();
    const int length = ravo_local_length(key.c_str());
    if (length == -1) return {StoredText::Kind::Missing, {}, {}};
    // Not corrupt: the browser keeps storage from this page (a privacy setting); never saved over.
    if (length < 0) return {StoredText::Kind::NoPermission, {}, lastProblem()};
    if (static_cast<std::size_t>(length) > maxBytes) {
        std::string why = fmt::format("is larger than the limit of {} bytes", maxBytes);
        return {StoredText::Kind::Unreadable, {}, std::move(why)};
    }
    std::string text(static_cast<std::size_t>(length) + 1, '\0');
    ravo_local_copy(key.c_str(), text.data(), length + 1);
    text.resize(static_cast<std::size_t>(length));
    return {StoredText::Kind::Found, std::move(text), {}};
}

MoveAside moveStoredSettingsAside(const std::filesystem::path& file) {
    const std::string key = file.string();
    std::string where(key.size() + 32, '\0');
    if (ravo_local_move_aside(key.c_str(), where.data(), static_cast<int>(where.size())) != 0)
        return {false, {}, lastProblem()};
    where.resize(where.find('\0'));
    return {true, std::move(where), {}};
}

std::string replaceStoredSettings(const std::filesystem::path& file, std::string_view text,
                                  void (*)(SettingsStore::SaveStep)) {
    // One setItem replaces the entry whole: there are no steps between.
    const std::string value(text);
    if (ravo_local_set(file.string().c_str(), value.c_str()) != 0) return "localStorage: " + lastProblem();
    return {};
}

}  // namespace engine::storage
