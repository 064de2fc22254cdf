#pragma once
// The desktop form of the analytics service: one JSON object per line appended to a file in the data
// folder ({"event":"levelStarted","level":"3"}), and a plain log line per event. A file that cannot be
// written is reported once; the log line is still written.
#include "src/platform/analytics.h"

namespace engine::storage {
class StorageService;
}

namespace game::platform {

class DesktopAnalytics : public AnalyticsBackend {
public:
    // The file's name inside the data folder.
    static constexpr const char* kFileName = "analytics.jsonl";

    explicit DesktopAnalytics(engine::storage::StorageService& storage) : storage_(storage) {}

    void send(const AnalyticsEvent& event) override;

private:
    engine::storage::StorageService& storage_;
    bool reportedFailure_ = false;
};

}  // namespace game::platform
