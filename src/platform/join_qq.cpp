/*
 * Connects the button to the group link before the first frame. The listener captures nothing, so
 * it does not depend on this component staying alive.
 */
#include "src/platform/join_qq.h"

#include "engine/core/component_types.h"
#include "src/foundation/util.h"

namespace game::platform {

void JoinQQ::beforeFirstFrame() {
    if (btn) btn->onClick().addListener([] { foundation::Util::JionQQ(); });
}

void JoinQQ::describe(engine::core::ComponentTypes& types) {
    types.add<JoinQQ>("JoinQQ").field("btn", &JoinQQ::btn);
}

}  // namespace game::platform
