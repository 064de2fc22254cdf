/*
 * Registers the shrinking level's scene fields, the common level fields first.
 */
#include "src/levels/level_big2_small.h"

#include "engine/core/component_types.h"

namespace game::levels {

void LevelBig2Small::describe(engine::core::ComponentTypes& types) {
    auto builder = types.add<LevelBig2Small>("LevelBig2Small");
    core::LevelBase::describeLevelFields(builder);
    // The field type is spelled out because scoreText is inherited, so its member pointer belongs
    // to a base class.
    builder.field<engine::core::Ref<engine::ui::Text>>("scoreText", &LevelBig2Small::scoreText)
        .field("bigObject", &LevelBig2Small::bigObject);
}

}  // namespace game::levels
