/*
 * Two independent operations work on one image file: ScreenShot starts a task that writes it, and
 * CallShare passes its path to the plug-in. Neither waits for the other, so a caller who wants the
 * new picture must let the capture finish before sharing. CallShare relies on beforeFirstFrame for
 * both the path and the plug-in class; while the class is null it logs an error and sends nothing.
 */
#include "src/platform/share.h"

#include "engine/core/component_types.h"
#include "engine/log/log.h"
#include "engine/platform/display.h"
#include "engine/render/picture_file.h"
#include "engine/resources/config_store.h"
#include "engine/storage/storage_service.h"
#include "services/share/share_plugin.h"

namespace game::platform {

void Share::onCreated() {
    sceneObject().surviveSceneLoads();
    SetInstance(this);
}

void Share::beforeFirstFrame() {
    // kImageName brings its own leading slash, so the folder is joined to it directly.
    imagePath = PersistentDataPath() + std::string(kImageName);
    const std::string className =
        engine()->service<engine::resources::ConfigStore>().textOr(kConfigRecord, "sharePluginClass", "");
    sharePluginClass = engine()->service<services::share::SharePlugin>().findClass(className);
    engine::log::plain(sharePluginClass ? "sharePluginClass is not null" : "sharePluginClass is null");
}

std::string Share::PersistentDataPath() {
    return engine()->service<engine::storage::StorageService>().folders().persistentData().string();
}

void Share::CallShare(const std::string& handline, const std::string& subject, const std::string& text,
                      bool image) {
    engine::log::plain(std::string("share call start : ").append(imagePath));
    if (!sharePluginClass) {
        // As on a phone without the plug-in: the call fails and the operation ends here.
        engine::log::error("share call failed: no share plug-in class");
        return;
    }
    sharePluginClass->share(handline, subject, text, image ? imagePath : std::string());
    engine::log::plain("share call end");
}

void Share::ScreenShot() {
    startTask(CaptureScreen());
}

engine::time::Task Share::CaptureScreen() {
    co_await engine::time::WaitEndOfFrame{};
    auto* display = engine()->findService<engine::platform::Display>();
    if (!display || !display->isOpen()) {
        engine::log::error("Share: no screen to capture");
        co_return;
    }
    // Builds the same path as imagePath from the folder again, so the two must change together or
    // CallShare would name a different file from the one written here.
    const std::string folder = PersistentDataPath();
    // savePng writes a temp file beside the image and renames it over, and logs why when it cannot.
    if (!engine::render::savePng(display->capture(), folder + std::string(kImageName),
                                 engine::render::PngChannels::Rgb))
        co_return;
    // Reached only after a successful write; it logs the folder, not the file name.
    engine::log::plain(folder);
}

void Share::describe(engine::core::ComponentTypes& types) {
    types.add<Share>("Share").method("ScreenShot", &Share::ScreenShot);
}

}  // namespace game::platform
