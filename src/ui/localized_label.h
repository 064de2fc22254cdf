#pragma once
// A fixed text from the string table: each time its object shows, its text widget takes the text of
// `key` in the current language. For labels and hints that no screen code writes.
#include <string>

#include "engine/core/component.h"

namespace engine::core {
class ComponentTypes;
}

namespace game::ui {

class LocalizedLabel : public engine::core::Component {
public:
    std::string key;

    static void describe(engine::core::ComponentTypes& types);

protected:
    void onEnabled() override;
};

}  // namespace game::ui
