/*
 * A press of S fixes the file name from the display's size and the counter, then starts a task
 * that writes the picture once the frame has ended. The task looks the display up again after its
 * wait instead of keeping the earlier pointer.
 */
#include "src/platform/screen_shot.h"

#include <fmt/format.h>

#include "engine/core/component_types.h"
#include "engine/core/scene_object.h"
#include "engine/input/input_state.h"
#include "engine/log/log.h"
#include "engine/platform/display.h"
#include "engine/storage/storage_service.h"
#include "src/core/enum_name.h"

namespace game::platform {

void ScreenShot::onCreated() {
    sceneObject().surviveSceneLoads();
}

std::string ScreenShot::FileName(int width, int height, int number) const {
    // Nothing separates the prefix, the channel name and the width, so a separator after the
    // prefix must be part of it, as in "shot_".
    return fmt::format("{}{}{}X{}_{}.png", prefix, core::enumName(channelType), width, height, number);
}

void ScreenShot::everyFrame() {
    if (!engine()->service<engine::input::InputState>().keyPressed("S")) return;
    auto* display = engine()->findService<engine::platform::Display>();
    if (!display || !display->isOpen()) {
        engine::log::error("ScreenShot: no screen to capture");
        return;
    }
    const engine::render::PixelSize size = display->size();
    startTask(SaveAtEndOfFrame(FileName(size.width, size.height, i)));
    // Advances without waiting for the save, so a failed write leaves a gap in the numbers.
    ++i;
}

// The name is taken by value because the coroutine still needs it after the wait, when a caller's
// temporary would be gone.
engine::time::Task ScreenShot::SaveAtEndOfFrame(std::string fileName) {
    co_await engine::time::WaitEndOfFrame{};
    const std::string folder =
        engine()->service<engine::storage::StorageService>().folders().screenshots().string();
    // The display says why in one line when the file cannot be written.
    if (auto* display = engine()->findService<engine::platform::Display>())
        display->saveScreenshot(folder + "/" + fileName);
}

void ScreenShot::describe(engine::core::ComponentTypes& types) {
    types.add<ScreenShot>("ScreenShot")
        .field("prefix", &ScreenShot::prefix)
        .field("channelType", &ScreenShot::channelType);
}

}  // namespace game::platform
