#pragma once
// A developer's tool: every press of the S key saves a full-screen capture into the data folder's
// "screenshots" folder, named prefix + the channel's name + "<width>X<height>_" (the screen in pixels)
// + a running number + ".png". The number starts at 0 in every run, so a new run overwrites the files
// of the last one. Survives scene loads.
#include <string>

#include "engine/core/component.h"
#include "engine/time/task.h"
#include "src/core/channel_type.h"

namespace engine::core {
class ComponentTypes;
}

namespace game::platform {

class ScreenShot : public engine::core::Component {
public:
    // Scene data.
    std::string prefix;
    core::EChannelType channelType = core::EChannelType::None;

    // The name of capture `number` of a width x height screen: shot_HYKB1080X1920_0.png.
    std::string FileName(int width, int height, int number) const;

    static void describe(engine::core::ComponentTypes& types);

protected:
    void onCreated() override;
    void everyFrame() override;

private:
    int i = 0;

    // Saves at the end of the frame, once the frame is fully drawn.
    engine::time::Task SaveAtEndOfFrame(std::string fileName);
};

}  // namespace game::platform
