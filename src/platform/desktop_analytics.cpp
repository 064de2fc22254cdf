#include "src/platform/desktop_analytics.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/log/log.h"

namespace game::platform {

void DesktopAnalytics::send(const AnalyticsEvent& event) {
    const std::string name(analyticsEventName(event.kind));
    engine::log::plain("analytics " + name + " " + event.level);
    const nlohmann::json line{{"event", name}, {"level", event.level}};
    std::ofstream out(file_, std::ios::app);
    out << line.dump() << '\n';
    out.flush();
    if (!out && !reportedFailure_) {
        reportedFailure_ = true;
        engine::log::error("analytics cannot write " + file_.string());
    }
}

}  // namespace game::platform
