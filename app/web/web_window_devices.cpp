#include "app/window_devices.h"

namespace app {

// The browser's link opener and screen lock come with its window; until then the device's own
// defaults stand (links logged as not opened, nothing kept awake).
void attachWindowDevices(engine::core::Engine&) {}

}  // namespace app
