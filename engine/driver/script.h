#pragma once
// The scripted driver's script: one command a line; blank lines and lines starting with # are
// ignored; an argument with spaces goes in double quotes. Parsing checks every line up front, so a
// bad line is reported with its number before anything runs.
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace engine::driver {

// The most frames one command may run: over three days of play at 30 frames a second, and far from
// the end of an int, so counting them never overflows.
inline constexpr int kMaxScriptFrames = 10'000'000;

struct FramesCommand {
    int count;
};
// tap / down / up at the centre of the widget that `path` names.
struct PointerCommand {
    enum class Kind { Tap, Down, Up } kind;
    std::string path;
};
struct TapTextCommand {
    std::string text;
    std::string underPath;  // empty: anywhere
};
struct CircleCommand {
    std::string path;
    float degrees;  // negative: clockwise on screen
    int frames;
};
struct PinchCommand {
    float factor;
    int frames;
};
struct KeyCommand {
    std::string name;
};
// Text typed into the focused field, as a keyboard or an input method gives it.
struct TypeCommand {
    std::string text;
};
struct UntilStateCommand {
    std::string state;
    int maxFrames;
};
struct ScreenshotCommand {
    std::string file;
};
struct ReportCommand {};
// A callback code of the simulated play-time SDK.
struct SdkCallbackCommand {
    int code;
};

using Command =
    std::variant<FramesCommand, PointerCommand, TapTextCommand, CircleCommand, PinchCommand, KeyCommand,
                 UntilStateCommand, ScreenshotCommand, ReportCommand, SdkCallbackCommand, TypeCommand>;

struct ScriptLine {
    int number;        // 1-based line in the file
    std::string text;  // the line as written
    Command command;
};

struct ScriptError {
    int line;
    std::string message;
};

// Only the text is kept: each line is parsed again as it runs, so a long script costs its size and no
// more (a command takes several times the bytes of its line).
class Script {
public:
    // Answers the script, or the first bad line.
    static std::variant<Script, ScriptError> parse(std::string text);

    // Calls `each` with every command line in order until it answers false.
    void forEachLine(const std::function<bool(const ScriptLine&)>& each) const;

private:
    explicit Script(std::string text) : text_(std::move(text)) {}
    std::string text_;
};

// Splits a line into words; double quotes group words, \" and \\ escape inside quotes. None for an
// unterminated quote.
std::optional<std::vector<std::string>> splitWords(std::string_view line);

}  // namespace engine::driver
