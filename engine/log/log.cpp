/*
 * Passes each log line to a shared list of sinks, if the master switch is on. A line is first made
 * valid UTF-8, then handed to a snapshot of the list, so no sink runs under the registry lock.
 * Sinks are therefore called from several threads at once and guard their own state. Capture is a
 * sink holder that registers itself for its lifetime and reads back what its sink stored.
 */
#include "engine/log/log.h"

#include <unistd.h>
#include <algorithm>
#include <atomic>
#include <cstdio>

#include <cerrno>
#include <iostream>

#include "engine/base/regular_file.h"
#include "engine/base/valid_utf8.h"

namespace engine::log {
namespace {

struct Registry {
    std::mutex mutex;
    std::vector<std::shared_ptr<Sink>> sinks;
    std::atomic<bool> enabled{true};
};

// The first call from any thread builds the registry, with the standard error sink already in it,
// so logging works before any set-up.
Registry& registry() {
    static Registry* instance = [] {
        auto* r = new Registry;  // never destroyed: logging may happen during static destruction
        r->sinks.push_back(makeStderrSink());
        return r;
    }();
    return *instance;
}

class StderrSink : public Sink {
public:
    void write(Level level, std::string_view line) override {
        std::string out = level == Level::Error ? "[error] " : "";
        out.append(line);
        out.push_back('\n');
        // Prefix, text and newline go out in one call, so lines from different threads do not mix.
        std::fwrite(out.data(), 1, out.size(), stderr);
    }
};

class FileSink : public Sink {
public:
    // A link planted where the log goes is refused: the log never writes through it.
    explicit FileSink(const std::string& path) {
        std::string error;
        fd_ = base::openForAppend(path, error);
    }
    ~FileSink() override {
        if (fd_ >= 0) ::close(fd_);
    }
    void write(Level level, std::string_view line) override {
        // Without an open file the sink stays usable and drops its lines.
        if (fd_ < 0) return;
        std::string out = level == Level::Error ? "[error] " : "";
        out.append(line);
        out.push_back('\n');
        // Lines come from any thread; one write each keeps each line whole.
        std::lock_guard lock(mutex_);
        std::string_view rest = out;
        while (!rest.empty()) {
            const ssize_t n = ::write(fd_, rest.data(), rest.size());
            // A signal may interrupt the call before anything is written, so it is tried again. A
            // short write goes round the loop with the remainder, and any other failure drops the
            // rest of the line.
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) return;
            rest.remove_prefix(static_cast<size_t>(n));
        }
    }

private:
    std::mutex mutex_;
    int fd_ = -1;
};

}  // namespace

namespace {

// Answers whether a sink that writes to standard error took the line.
bool writeToSinks(Level level, std::string_view line) {
    Registry& r = registry();
    // Lines quote file names, keys and decoder messages from outside: made valid text here, once.
    std::string cleaned;
    if (!base::isValidUtf8(line)) {
        cleaned = base::validUtf8(line);
        // The view now points into cleaned, which is why that string is declared outside the
        // block: it must live until the last sink has run.
        line = cleaned;
    }
    std::vector<std::shared_ptr<Sink>> sinks;
    {
        std::lock_guard lock(r.mutex);
        // The copy lets a sink log, or add and remove sinks, without a deadlock on this mutex. It
        // also keeps a sink alive if another thread removes it meanwhile; such a sink may still
        // get this one line.
        sinks = r.sinks;
    }
    bool reachedStderr = false;
    for (const auto& sink : sinks) {
        sink->write(level, line);
        reachedStderr = reachedStderr || dynamic_cast<StderrSink*>(sink.get()) != nullptr;
    }
    return reachedStderr;
}

}  // namespace

void write(Level level, std::string_view line) {
    if (!registry().enabled.load()) return;
    writeToSinks(level, line);
}

void errorAlways(std::string_view line) {
    // With only a Capture installed, the capture gets the line and the call below prints it as
    // well. With a standard error sink in the list it is printed just once.
    if (registry().enabled.load() && writeToSinks(Level::Error, line)) return;
    StderrSink().write(Level::Error, base::validUtf8(line));
}

void plain(std::string_view line) {
    write(Level::Plain, line);
}
void error(std::string_view line) {
    write(Level::Error, line);
}

void setEnabled(bool on) {
    registry().enabled.store(on);
}
bool enabled() {
    return registry().enabled.load();
}

void addSink(std::shared_ptr<Sink> sink) {
    Registry& r = registry();
    std::lock_guard lock(r.mutex);
    r.sinks.push_back(std::move(sink));
}

void removeSink(const std::shared_ptr<Sink>& sink) {
    Registry& r = registry();
    std::lock_guard lock(r.mutex);
    // Drops every entry for this sink, so one that was added twice is gone after one call.
    std::erase(r.sinks, sink);
}

void clearSinks() {
    Registry& r = registry();
    std::lock_guard lock(r.mutex);
    r.sinks.clear();
}

std::shared_ptr<Sink> makeStderrSink() {
    return std::make_shared<StderrSink>();
}
std::shared_ptr<Sink> makeFileSink(const std::string& path) {
    return std::make_shared<FileSink>(path);
}

// Written to by logging threads and read by the owning Capture, both under its mutex. The count in
// taken never exceeds the number of lines.
class Capture::CaptureSink : public Sink {
public:
    void write(Level level, std::string_view line) override {
        std::lock_guard lock(mutex);
        lines.push_back({level, std::string(line)});
    }
    mutable std::mutex mutex;
    std::vector<Line> lines;
    size_t taken = 0;
};

Capture::Capture() : sink_(std::make_shared<CaptureSink>()) {
    addSink(sink_);
}
Capture::~Capture() {
    removeSink(sink_);
}

std::vector<Line> Capture::lines() const {
    std::lock_guard lock(sink_->mutex);
    return sink_->lines;
}

std::vector<std::string> Capture::texts() const {
    std::vector<std::string> out;
    // Walks a copy, so the mutex is not held here and lines logged meanwhile are not seen.
    for (const auto& l : lines()) out.push_back(l.text);
    return out;
}

std::vector<std::string> Capture::errors() const {
    std::vector<std::string> out;
    for (const auto& l : lines())
        if (l.level == Level::Error) out.push_back(l.text);
    return out;
}

bool Capture::contains(std::string_view text) const {
    auto all = lines();
    // The whole line must be equal; part of a line does not match.
    return std::any_of(all.begin(), all.end(), [&](const Line& l) { return l.text == text; });
}

std::vector<Line> Capture::takeNew() {
    std::lock_guard lock(sink_->mutex);
    // With 5 lines stored and 3 taken, this returns the fourth and fifth, and taken becomes 5.
    std::vector<Line> out(sink_->lines.begin() + static_cast<long>(sink_->taken), sink_->lines.end());
    sink_->taken = sink_->lines.size();
    return out;
}

void Capture::clear() {
    std::lock_guard lock(sink_->mutex);
    sink_->lines.clear();
    // Must go back together with the lines, or takeNew would start beyond the end of the vector.
    sink_->taken = 0;
}

}  // namespace engine::log
