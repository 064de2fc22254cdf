#include "src/platform/desktop_analytics.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/core/regular_file.h"
#include "engine/log/log.h"

namespace game::platform {

void DesktopAnalytics::send(const AnalyticsEvent& event) {
    const std::string name(analyticsEventName(event.kind));
    engine::log::plain("analytics " + name + " " + event.level);
    const nlohmann::json line{{"event", name}, {"level", event.level}};
    const std::string text = line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
    // Never through a link planted in the data folder.
    std::string problem;
    const int fd = engine::core::openForAppend(file_, problem);
    if (fd >= 0) {
        if (::write(fd, text.data(), text.size()) != static_cast<ssize_t>(text.size()))
            problem = std::strerror(errno);
        ::close(fd);
    }
    if (!problem.empty() && !reportedFailure_) {
        reportedFailure_ = true;
        engine::log::error("analytics cannot write " + file_.string() + ": " + problem);
    }
}

}  // namespace game::platform
