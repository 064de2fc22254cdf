/*
 * Logs the enum name of levelType once, before the first frame; describe registers that field
 * under the same name.
 */
#include "src/core/test_brain.h"

#include "engine/core/component_types.h"
#include "engine/log/log.h"
#include "src/core/enum_name.h"

namespace game::core {

void TestBrain::beforeFirstFrame() {
    engine::log::plain(enumName(levelType));
}

void TestBrain::describe(engine::core::ComponentTypes& types) {
    types.add<TestBrain>("TestBrain").field("levelType", &TestBrain::levelType);
}

}  // namespace game::core
