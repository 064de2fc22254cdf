// Until the browser's WebGL device is part of this build, a window cannot be opened here: one error
// line, as on a desktop without a display.
#include "engine/log/log.h"
#include "engine/render/render_device.h"

namespace engine::render {

std::unique_ptr<RenderDevice> openWindowDevice(const std::string&, int, int, bool, bool) {
    log::error(
        "render: cannot open a window: no display available (this build has no browser canvas device)");
    return nullptr;
}

}  // namespace engine::render
