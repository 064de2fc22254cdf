#pragma once
// A development aid for trying the dialogs from the keyboard, through the panel registry: key O opens a
// one-button message box, key T a two-button one, key A the cross-promotion panel and key B a toast
// tip that reads "123" six times in ten and otherwise the coin line with a whole number from 1 to 9999.
// Each button of the boxes writes a line to the engine log.
#include <string>

#include "engine/core/component.h"
#include "engine/core/random.h"

namespace engine::core {
class ComponentTypes;
}

namespace game::core {

class Test : public engine::core::Component {
public:
    static std::string TipText(engine::core::Random& random);

    static void describe(engine::core::ComponentTypes& types);

protected:
    void everyFrame() override;

private:
    void ShowOneButtonBox();
    void ShowTwoButtonBox();
    void ShowAdsPanel();
    void ShowTip();
};

}  // namespace game::core
