#pragma once
// Text entry without a window (headless runs, Node, tests): nothing to summon. The driver's typing
// reaches the game as text-input events anyway.
#include "engine/platform/text_entry.h"

namespace engine::platform {

class NullTextEntry : public TextEntry {
public:
    void begin(const FieldBox&) override {}
    void end() override {}
};

}  // namespace engine::platform
