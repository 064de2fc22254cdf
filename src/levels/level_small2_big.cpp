/*
 * Makes the growing scale level known to the component registry; gesture handling and scoring are
 * inherited from ScaleLevel.
 */
#include "src/levels/level_small2_big.h"

#include "engine/core/component_types.h"

namespace game::levels {

void LevelSmall2Big::describe(engine::core::ComponentTypes& types) {
    auto builder = types.add<LevelSmall2Big>("LevelSmall2Big");
    core::LevelBase::describeLevelFields(builder);
    // The field type is spelled out because scoreText is inherited, which makes its member pointer
    // one of ScaleLevel.
    builder.field<engine::core::Ref<engine::ui::Text>>("scoreText", &LevelSmall2Big::scoreText)
        .field("smallObject", &LevelSmall2Big::smallObject);
}

}  // namespace game::levels
