#pragma once
// The main menu: the first screen of the main scene and the one every other screen returns to. It
// starts play through the level select screen, switches sound effects on and off, opens the
// statistics screen over itself and this game's store page, and shows the version text with its
// channel suffix.
#include "engine/core/ref.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "src/ui/base_panel_ui.h"

namespace engine::core {
class ComponentTypes;
}

namespace game::ui {

class MainUI : public BasePanelUI {
public:
    engine::core::Ref<engine::ui::Button> playBtn;
    engine::core::Ref<engine::ui::Button> soundBtn;
    engine::core::Ref<engine::ui::Button> staticticsBtn;
    // Enabled exactly while sound effects are on, and off.
    engine::core::Ref<engine::ui::Image> soundOpen;
    engine::core::Ref<engine::ui::Image> soundClose;
    engine::core::Ref<engine::ui::Button> likeBtn;
    engine::core::Ref<engine::ui::Text> titleText;
    engine::core::Ref<engine::ui::Text> versionText;

    using BasePanelUI::Show;
    void Show() override;
    void BtnEvent() override;

    static void describe(engine::core::ComponentTypes& types);

private:
    void PlayBtnPress();
    void SoundBtnPress();
    void LikeBtnPress();
    void StaticticsBtnPress();
    void SetSoundImage();
};

}  // namespace game::ui
