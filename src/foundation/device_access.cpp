/*
 * Starts the service with the system clock and the process environment, and passes links on to
 * whichever opener is installed.
 */
#include "src/foundation/device_access.h"

#include <cstdlib>

#include "engine/log/log.h"
#include "src/foundation/system_wall_clock.h"

namespace game::foundation {

DeviceAccess::DeviceAccess(engine::core::Engine&)
    : clock_(std::make_shared<SystemWallClock>()),
      environment_([](std::string_view name) -> std::optional<std::string> {
          // getenv needs a terminated string, which a string_view does not promise, hence the
          // copy.
          const char* value = std::getenv(std::string(name).c_str());
          // An unset variable gives no value, while one set to nothing gives an empty string.
          if (!value) return std::nullopt;
          return std::string(value);
      }) {}

void DeviceAccess::setClock(std::shared_ptr<const WallClock> clock) {
    // A null clock is ignored because clock() dereferences the pointer unchecked.
    if (clock) clock_ = std::move(clock);
}

void DeviceAccess::openUrl(const std::string& url) {
    if (!opener_) {
        engine::log::error("cannot open " + url + ": no link opener on this device");
        return;
    }
    opener_->openUrl(url);
}

}  // namespace game::foundation
