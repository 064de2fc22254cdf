#include "engine/log/log.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <fstream>
#include <iostream>

namespace engine::log {
namespace {

struct Registry {
    std::mutex mutex;
    std::vector<std::shared_ptr<Sink>> sinks;
    std::atomic<bool> enabled{true};
};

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
        std::fwrite(out.data(), 1, out.size(), stderr);
    }
};

class FileSink : public Sink {
public:
    explicit FileSink(const std::string& path) : out_(path, std::ios::app) {}
    void write(Level level, std::string_view line) override {
        // Lines come from any thread; one at a time keeps each line whole.
        std::lock_guard lock(mutex_);
        if (!out_) return;
        if (level == Level::Error) out_ << "[error] ";
        out_ << line << '\n';
        out_.flush();
    }

private:
    std::mutex mutex_;
    std::ofstream out_;
};

}  // namespace

void write(Level level, std::string_view line) {
    Registry& r = registry();
    if (!r.enabled.load()) return;
    std::vector<std::shared_ptr<Sink>> sinks;
    {
        std::lock_guard lock(r.mutex);
        sinks = r.sinks;
    }
    for (const auto& sink : sinks) sink->write(level, line);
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
    return std::any_of(all.begin(), all.end(), [&](const Line& l) { return l.text == text; });
}

std::vector<Line> Capture::takeNew() {
    std::lock_guard lock(sink_->mutex);
    std::vector<Line> out(sink_->lines.begin() + static_cast<long>(sink_->taken), sink_->lines.end());
    sink_->taken = sink_->lines.size();
    return out;
}

void Capture::clear() {
    std::lock_guard lock(sink_->mutex);
    sink_->lines.clear();
    sink_->taken = 0;
}

}  // namespace engine::log
