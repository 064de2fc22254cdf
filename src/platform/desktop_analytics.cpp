/*
 * Writes an event to the log first and then as a JSON line through the storage service, so a
 * failed append still leaves a trace.
 */
#include "src/platform/desktop_analytics.h"

#include <nlohmann/json.hpp>
#include <string>

#include "engine/log/log.h"
#include "engine/storage/storage_service.h"

namespace game::platform {

void DesktopAnalytics::send(const AnalyticsEvent& event) {
    const std::string name(analyticsEventName(event.kind));
    engine::log::plain("analytics " + name + " " + event.level);
    const nlohmann::json line{{"event", name}, {"level", event.level}};
    // Invalid UTF-8 in a level name is replaced, since the default handler would make dump throw.
    if (!storage_.appendLine(kFileName,
                             line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace)) &&
        !reportedFailure_) {
        reportedFailure_ = true;
        engine::log::error(std::string("analytics cannot write ") + kFileName + " in the data folder");
    }
}

}  // namespace game::platform
