#pragma once
// The desktop form of the analytics service: one JSON object per line appended to a file
// ({"event":"levelStarted","level":"3"}), and a plain log line per event. A file that cannot be
// written is reported once; the log line is still written.
#include <filesystem>

#include "src/platform/analytics.h"

namespace game::platform {

class DesktopAnalytics : public AnalyticsBackend {
public:
    // The file's name inside the data folder.
    static constexpr const char* kFileName = "analytics.jsonl";

    explicit DesktopAnalytics(std::filesystem::path file) : file_(std::move(file)) {}

    void send(const AnalyticsEvent& event) override;

private:
    std::filesystem::path file_;
    bool reportedFailure_ = false;
};

}  // namespace game::platform
