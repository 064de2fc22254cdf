/*
 * Reads a driver script into typed commands, one line at a time. scan cuts the text at newlines,
 * trims each line, splits it with splitWords and hands the words to parseWords, which answers a
 * Command or an error message. Script::parse runs scan once with a callback that does nothing, to
 * find the first bad line, and keeps the text only when there is none. forEachLine runs scan again
 * over that text, so both passes follow the same rules.
 */
#include "engine/driver/script.h"

#include <charconv>
#include <cmath>

#include "engine/platform/key_names.h"

namespace engine::driver {
namespace {

// The whole string must be a number: "12x", "+5", an empty string and a value too big for an int
// are refused, while "-5" is taken.
std::optional<int> toInt(const std::string& s) {
    int v = 0;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (ec != std::errc() || end != s.data() + s.size()) return std::nullopt;
    return v;
}

// `least` is 0 where running no frame makes sense and 1 where the driver divides by the count.
std::optional<int> toFrames(const std::string& s, int least) {
    auto n = toInt(s);
    if (!n || *n < least || *n > kMaxScriptFrames) return std::nullopt;
    return n;
}

std::optional<float> toFloat(const std::string& s) {
    float v = 0;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    // from_chars also reads "inf" and "nan", which would spoil the driver's coordinates.
    if (ec != std::errc() || end != s.data() + s.size() || !std::isfinite(v)) return std::nullopt;
    return v;
}

// Strips the same blanks that splitWords splits on, \r included so that CRLF files work; a line of
// blanks comes back empty.
std::string trim(std::string_view s) {
    size_t b = s.find_first_not_of(" \t\r");
    if (b == std::string_view::npos) return {};
    size_t e = s.find_last_not_of(" \t\r");
    return std::string(s.substr(b, e - b + 1));
}

// Needs at least one word. scan skips lines that are empty after trimming, so w[0] exists, though
// a pair of quotes can make it an empty string.
std::variant<Command, std::string> parseWords(const std::vector<std::string>& w) {
    const std::string& verb = w[0];
    // Counts the arguments without the verb: `tap-text OK Menu` has two.
    auto need = [&](size_t lo, size_t hi) { return w.size() - 1 >= lo && w.size() - 1 <= hi; };
    auto usage = [&](const char* form) { return std::string("usage: ") + form; };
    if (verb == "frames") {
        if (!need(1, 1)) return usage("frames N");
        auto n = toFrames(w[1], 0);
        if (!n) return "frames needs a count from 0 to " + std::to_string(kMaxScriptFrames);
        return FramesCommand{*n};
    }
    if (verb == "tap" || verb == "down" || verb == "up") {
        if (!need(1, 1)) return usage((verb + " PATH").c_str());
        auto kind = verb == "tap"    ? PointerCommand::Kind::Tap
                    : verb == "down" ? PointerCommand::Kind::Down
                                     : PointerCommand::Kind::Up;
        return PointerCommand{kind, w[1]};
    }
    if (verb == "tap-text") {
        if (!need(1, 2)) return usage("tap-text TEXT [PATH]");
        // An empty PATH, left out or written as "", sets no limit on where the text is looked for.
        return TapTextCommand{w[1], w.size() > 2 ? w[2] : std::string()};
    }
    if (verb == "circle") {
        if (!need(3, 3)) return usage("circle PATH DEGREES FRAMES");
        auto deg = toFloat(w[2]);
        auto frames = toFrames(w[3], 1);
        if (!deg || !frames)
            return "circle needs DEGREES and FRAMES from 1 to " + std::to_string(kMaxScriptFrames);
        return CircleCommand{w[1], *deg, *frames};
    }
    if (verb == "pinch") {
        if (!need(2, 2)) return usage("pinch FACTOR FRAMES");
        auto factor = toFloat(w[1]);
        auto frames = toFrames(w[2], 1);
        // The driver raises FACTOR to fractional powers, which needs a positive base; 0.5 brings
        // the fingers to half their distance, 2 to double.
        if (!factor || *factor <= 0 || !frames)
            return "pinch needs a FACTOR above 0 and FRAMES from 1 to " + std::to_string(kMaxScriptFrames);
        return PinchCommand{*factor, *frames};
    }
    if (verb == "key") {
        if (!need(1, 1)) return usage("key NAME");
        if (!platform::isKeyName(w[1]))
            return "no key is named \"" + w[1] +
                   "\" (names are spelt as A, 7, Space, Return, Escape, Left, F1)";
        return KeyCommand{w[1]};
    }
    if (verb == "type") {
        if (!need(1, 1)) return usage("type TEXT");
        return TypeCommand{w[1]};
    }
    if (verb == "until-state") {
        if (!need(2, 2)) return usage("until-state STATE MAXFRAMES");
        auto n = toFrames(w[2], 0);
        if (!n) return "until-state needs MAXFRAMES from 0 to " + std::to_string(kMaxScriptFrames);
        return UntilStateCommand{w[1], *n};
    }
    if (verb == "screenshot") {
        if (!need(1, 1)) return usage("screenshot FILE");
        return ScreenshotCommand{w[1]};
    }
    if (verb == "report") {
        if (!need(0, 0)) return usage("report");
        return ReportCommand{};
    }
    if (verb == "sdk-callback") {
        if (!need(1, 1)) return usage("sdk-callback CODE");
        int code = 0;
        const auto [end, error] = std::from_chars(w[1].data(), w[1].data() + w[1].size(), code);
        if (error != std::errc() || end != w[1].data() + w[1].size())
            return "sdk-callback needs a whole-number CODE";
        return SdkCallbackCommand{code};
    }
    return "unknown command \"" + verb + "\"";
}

}  // namespace

std::optional<std::vector<std::string>> splitWords(std::string_view line) {
    std::vector<std::string> words;
    std::string current;
    bool inWord = false, quoted = false;
    for (size_t i = 0; i < line.size(); ++i) {
        char c = line[i];
        if (quoted) {
            // A backslash before any other character stays as written: inside quotes \n is two
            // characters, a backslash and an n.
            if (c == '\\' && i + 1 < line.size() && (line[i + 1] == '"' || line[i + 1] == '\\')) {
                current.push_back(line[++i]);
            } else if (c == '"') {
                quoted = false;
            } else {
                current.push_back(c);
            }
        } else if (c == '"') {
            // Opening a quote starts a word even if nothing follows, so "" gives an empty word. A
            // quote may also open inside a word: a"b c"d gives the one word ab cd.
            quoted = inWord = true;
        } else if (c == ' ' || c == '\t' || c == '\r') {
            if (inWord) words.push_back(std::move(current));
            // Puts the moved-from string back to a known empty state.
            current.clear();
            inWord = false;
        } else {
            current.push_back(c);
            inWord = true;
        }
    }
    if (quoted) return std::nullopt;
    if (inWord) words.push_back(std::move(current));
    return words;
}

// Goes through every line, handing each command to `each` (until it answers false); the first bad
// line stops it.
std::optional<ScriptError> scan(std::string_view text, const std::function<bool(const ScriptLine&)>& each) {
    int number = 0;
    size_t start = 0;
    while (start <= text.size()) {
        size_t end = text.find('\n', start);
        std::string_view raw =
            text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
        // Blank and comment lines count too, so the number matches the line in the file.
        ++number;
        std::string line = trim(raw);
        if (!line.empty() && line[0] != '#') {
            auto words = splitWords(line);
            if (!words) return ScriptError{number, "unterminated quote"};
            auto parsed = parseWords(*words);
            if (auto* err = std::get_if<std::string>(&parsed)) return ScriptError{number, *err};
            // A false from `each` ends the scan without an error; the caller that stopped it knows
            // why.
            if (!each({number, std::move(line), std::move(std::get<Command>(parsed))})) return std::nullopt;
        }
        if (end == std::string_view::npos) break;
        start = end + 1;
    }
    return std::nullopt;
}

std::variant<Script, ScriptError> Script::parse(std::string text) {
    if (auto bad = scan(text, [](const ScriptLine&) { return true; })) return *bad;
    return Script(std::move(text));
}

void Script::forEachLine(const std::function<bool(const ScriptLine&)>& each) const {
    scan(text_, each);  // checked whole by parse: no line fails now
}

}  // namespace engine::driver
