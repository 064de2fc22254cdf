#pragma once
// A button that opens the invitation link of the game's messenger group (Util::JionQQ: the record
// "Config/Links", key "qqGroup"; a missing or empty link is one error line and nothing opens).
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/ui/button.h"

namespace engine::core {
class ComponentTypes;
}

namespace game::platform {

class JoinQQ : public engine::core::Component {
public:
    // Scene data.
    engine::core::Ref<engine::ui::Button> btn;

    static void describe(engine::core::ComponentTypes& types);

protected:
    void beforeFirstFrame() override;
};

}  // namespace game::platform
