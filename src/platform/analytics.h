#pragma once
// The analytics service as the game sees it: level started, finished and failed events, each with the
// level's name (its index in the level sequence, in decimal). Events go to a back-end: a platform's
// analytics SDK, the desktop form (a JSON-lines file in the data folder) by default, or a test's own.
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/singleton.h"

namespace engine::core {
class ComponentTypes;
}

namespace game::platform {

enum class AnalyticsEventKind { LevelStarted, LevelFinished, LevelFailed };

// "levelStarted", "levelFinished", "levelFailed".
std::string_view analyticsEventName(AnalyticsEventKind kind);

struct AnalyticsEvent {
    AnalyticsEventKind kind;
    std::string level;
    friend bool operator==(const AnalyticsEvent&, const AnalyticsEvent&) = default;
};

class AnalyticsBackend {
public:
    virtual ~AnalyticsBackend() = default;
    virtual void send(const AnalyticsEvent& event) = 0;
};

class Analytics : public engine::core::Singleton<Analytics> {
public:
    void LevelStarted(std::string_view level);
    void LevelFinished(std::string_view level);
    void LevelFailed(std::string_view level);

    // Replaces where events go (null: back to the desktop form on the next event).
    void SetBackend(std::shared_ptr<AnalyticsBackend> backend) { backend_ = std::move(backend); }

    static void describe(engine::core::ComponentTypes& types);

private:
    std::shared_ptr<AnalyticsBackend> backend_;

    void Send(AnalyticsEventKind kind, std::string_view level);
};

}  // namespace game::platform
