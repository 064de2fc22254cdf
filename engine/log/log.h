#pragma once
// The engine log: plain and error lines, a master switch, pluggable sinks and a capture for tests.
// Many behaviours are pinned down by their exact log lines, so lines are passed through unchanged,
// except that bytes which are not UTF-8 become U+FFFD (lines quote names and bytes from outside).
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace engine::log {

enum class Level { Plain, Error };

// Receives every line written while the log is enabled. Called from whichever thread logs.
class Sink {
public:
    virtual ~Sink() = default;
    virtual void write(Level level, std::string_view line) = 0;
};

void plain(std::string_view line);
void error(std::string_view line);
void write(Level level, std::string_view line);
// A failure the player must hear of (progress that cannot be saved): an error line that reaches
// standard error even when the log is switched off.
void errorAlways(std::string_view line);

// The master switch: when off, nothing reaches any sink.
void setEnabled(bool on);
bool enabled();

void addSink(std::shared_ptr<Sink> sink);
void removeSink(const std::shared_ptr<Sink>& sink);
// Drops every sink, the stderr one included (tests and the headless driver install their own).
void clearSinks();

// Writes "[error] " before error lines; plain lines go as they are.
std::shared_ptr<Sink> makeStderrSink();
// Appends to a file; the file is opened once and flushed after every line so a crash keeps the tail.
std::shared_ptr<Sink> makeFileSink(const std::string& path);

struct Line {
    Level level;
    std::string text;
};

// Collects lines while it lives; tests read them back.
class Capture {
public:
    Capture();
    ~Capture();
    Capture(const Capture&) = delete;
    Capture& operator=(const Capture&) = delete;

    std::vector<Line> lines() const;
    std::vector<std::string> texts() const;
    std::vector<std::string> errors() const;
    bool contains(std::string_view text) const;
    // Lines since the previous call (the driver's per-snapshot log).
    std::vector<Line> takeNew();
    void clear();

private:
    class CaptureSink;
    std::shared_ptr<CaptureSink> sink_;
};

}  // namespace engine::log
