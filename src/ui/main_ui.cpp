/*
 * Shows the main menu and routes its buttons. Show claims the game state and refreshes the icons
 * and texts, so another screen returns here with that one call. Play replaces this panel with the
 * level select, while statistics opens with the menu left in place. The sound button flips the
 * setting in the sound service and the icons are read back from there, so the menu keeps no copy
 * that could differ.
 */
#include "src/ui/main_ui.h"

#include "engine/core/component_types.h"
#include "src/core/game_ctrl.h"
#include "src/core/main.h"
#include "src/core/u_const.h"
#include "src/foundation/localization.h"
#include "src/foundation/sound_manager.h"
#include "src/ui/level_ui.h"
#include "src/ui/statistics_ui.h"
#include "src/ui/ui_ctrl.h"

namespace game::ui {

namespace {

// Each of the four button handlers calls this, so they all sound alike.
void playButtonSound() {
    foundation::SoundManager::Instance()->PlayAudio(std::string(core::UConst::Sound_btn1), false, 1);
}

}  // namespace

void MainUI::Show() {
    BasePanelUI::Show();
    core::GameCtrl::Instance()->gameState = core::GameState::MainUI;
    SetSoundImage();
    if (engine::ui::Text* title = titleText.get())
        title->setText(foundation::Localization::Instance()->GetString("title"));
    // Taken as it stands, not looked up in the string table as the title is.
    if (engine::ui::Text* version = versionText.get()) version->setText(core::Main::Instance()->showVersion);
}

void MainUI::BtnEvent() {
    BasePanelUI::BtnEvent();
    BindClick(playBtn, &MainUI::PlayBtnPress);
    BindClick(soundBtn, &MainUI::SoundBtnPress);
    BindClick(likeBtn, &MainUI::LikeBtnPress);
    BindClick(staticticsBtn, &MainUI::StaticticsBtnPress);
}

void MainUI::PlayBtnPress() {
    playButtonSound();
    // The level select sets its own game state in Show, so none is set here.
    if (LevelUI* levels = UICtrl::Instance()->levelUI.get()) levels->Show();
    Hide();
}

void MainUI::SoundBtnPress() {
    foundation::SoundManager* sound = foundation::SoundManager::Instance();
    if (sound->SoundOpen())
        sound->StopSound();
    else
        sound->ResumeSound();
    // Heard only when the effects are now on.
    playButtonSound();
    // Has to follow the switch above, since it reads the service's new state.
    SetSoundImage();
}

void MainUI::LikeBtnPress() {
    playButtonSound();
    core::Main::Instance()->OpenCurGameOnMarket(false);
}

// The menu stays shown underneath; the statistics screen's back button shows it again.
void MainUI::StaticticsBtnPress() {
    playButtonSound();
    if (StatisticsUI* statistics = UICtrl::Instance()->statisticsUI.get()) statistics->Show();
}

void MainUI::SetSoundImage() {
    const bool on = foundation::SoundManager::Instance()->SoundOpen();
    // Both images take their value from one reading, so they are never enabled together.
    if (engine::ui::Image* image = soundOpen.get()) image->setEnabled(on);
    if (engine::ui::Image* image = soundClose.get()) image->setEnabled(!on);
}

void MainUI::describe(engine::core::ComponentTypes& types) {
    auto builder = types.add<MainUI>("MainUI");
    describePanelFields<MainUI>(builder);
    builder.field("playBtn", &MainUI::playBtn)
        .field("soundBtn", &MainUI::soundBtn)
        .field("staticticsBtn", &MainUI::staticticsBtn)
        .field("soundOpen", &MainUI::soundOpen)
        .field("soundClose", &MainUI::soundClose)
        .field("likeBtn", &MainUI::likeBtn)
        .field("titleText", &MainUI::titleText)
        .field("versionText", &MainUI::versionText);
}

}  // namespace game::ui
