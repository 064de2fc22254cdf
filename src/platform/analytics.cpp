/*
 * Turns the three level calls into one event form and passes it to the current back-end. The
 * default back-end is built on the first event rather than at start-up, so one installed
 * beforehand with SetBackend is used and no desktop form is created.
 */
#include "src/platform/analytics.h"

#include "engine/core/component_types.h"
#include "engine/core/engine.h"
#include "engine/storage/storage_service.h"
#include "src/platform/desktop_analytics.h"

namespace game::platform {

std::string_view analyticsEventName(AnalyticsEventKind kind) {
    switch (kind) {
        case AnalyticsEventKind::LevelStarted:
            return "levelStarted";
        case AnalyticsEventKind::LevelFinished:
            return "levelFinished";
        case AnalyticsEventKind::LevelFailed:
            return "levelFailed";
    }
    // Reached when the value matches none of the enumerators, such as a cast integer.
    return "unknown";
}

void Analytics::LevelStarted(std::string_view level) {
    Send(AnalyticsEventKind::LevelStarted, level);
}

void Analytics::LevelFinished(std::string_view level) {
    Send(AnalyticsEventKind::LevelFinished, level);
}

void Analytics::LevelFailed(std::string_view level) {
    Send(AnalyticsEventKind::LevelFailed, level);
}

void Analytics::Send(AnalyticsEventKind kind, std::string_view level) {
    if (!backend_) {
        // A component without an engine of its own borrows the current one, which must then exist.
        engine::core::Engine* engine = this->engine() ? this->engine() : engine::core::Engine::current();
        backend_ = std::make_shared<DesktopAnalytics>(engine->service<engine::storage::StorageService>());
    }
    backend_->send(AnalyticsEvent{kind, std::string(level)});
}

void Analytics::describe(engine::core::ComponentTypes& types) {
    types.add<Analytics>("Analytics");
}

}  // namespace game::platform
