#pragma once
// Shares the screen. ScreenShot() captures it at the end of the frame and writes it as an 8-bit RGB PNG
// to imagePath, the persistent data folder's "/RavoGame.png", atomically: a reader, or the next run
// after a crash, finds the earlier image or the new one, never a part. CallShare hands a headline, a
// subject, a text and, when asked, imagePath to the native share plug-in's static "share" method; the
// plug-in is found by its class name, the record "Config/Share" key "sharePluginClass". Survives scene
// loads; its operations are for buttons in scene data.
#include <string>
#include <string_view>

#include "engine/core/singleton.h"
#include "engine/time/task.h"

namespace engine::core {
class ComponentTypes;
}

namespace services::share {
class SharePlugin;
}

namespace game::platform {

class Share : public engine::core::Singleton<Share> {
public:
    static constexpr std::string_view kConfigRecord = "Config/Share";
    static constexpr std::string_view kImageName = "/RavoGame.png";

    // Set before the first frame.
    static inline std::string imagePath;

    // The fourth string is imagePath when `image` holds, else empty; the image need not exist yet.
    void CallShare(const std::string& handline, const std::string& subject, const std::string& text,
                   bool image);
    void ScreenShot();

    static void describe(engine::core::ComponentTypes& types);

protected:
    void onCreated() override;
    void beforeFirstFrame() override;

private:
    // A handle into this engine's services: kept per instance, so it never outlives them.
    services::share::SharePlugin* sharePluginClass = nullptr;

    std::string PersistentDataPath();
    engine::time::Task CaptureScreen();
};

}  // namespace game::platform
