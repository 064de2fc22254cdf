/*
 * Binds a cell's label and touch to whatever owns the cell. Init sets the label and hooks one
 * listener to the ButtonDown, and each touch then plays the sound before running the owner's
 * callback.
 */
#include "src/levels/text_button.h"

#include <utility>

#include "engine/core/component_types.h"
#include "engine/core/scene_object.h"
#include "engine/log/log.h"
#include "src/core/u_const.h"
#include "src/foundation/sound_manager.h"

namespace game::levels {

void TextButton::Init(std::string str, std::function<void()> callBack) {
    if (text) text->setText(std::move(str));
    if (!btnDown) btnDown = sceneObject().getComponent<ButtonDown>();
    if (!btnDown) {
        engine::log::error("TextButton: no ButtonDown on " + sceneObject().path());
        return;
    }
    // Owners call Init again for every new deal; without this removal the earlier listeners would
    // stay and one touch would count several times.
    btnDown->onButtonDown.RemoveAllListeners();
    btnDown->onButtonDown.AddListener([call = std::move(callBack)] {
        if (auto* sound = foundation::SoundManager::Instance())
            sound->PlayAudio(core::UConst::Sound_btn1, false, 1.0f);
        // An empty callback is allowed and leaves a cell that only makes its sound.
        if (call) call();
    });
}

void TextButton::describe(engine::core::ComponentTypes& types) {
    types.add<TextButton>("TextButton")
        .field("text", &TextButton::text)
        .field("image", &TextButton::image)
        .field("btnDown", &TextButton::btnDown);
}

}  // namespace game::levels
