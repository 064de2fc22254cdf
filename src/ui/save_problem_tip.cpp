/*
 * Polls the settings store each frame for a save problem and shows it as a message tip. A missing
 * piece just ends that frame's attempt, so the check repeats until storage, panels, language and
 * the tip are all there. A problem that arises late in the run is caught as well.
 */
#include "src/ui/save_problem_tip.h"

#include "engine/core/component_types.h"
#include "engine/core/engine.h"
#include "engine/storage/storage_service.h"
#include "src/core/u_const.h"
#include "src/foundation/localization.h"
#include "src/ui/message_tip_ui.h"
#include "src/ui/ui_manager.h"

namespace game::ui {

void SaveProblemTip::everyFrame() {
    if (told_) return;
    auto* storage = engine()->findService<engine::storage::StorageService>();
    if (!storage || !storage->isOpen()) return;
    const std::string& problem = storage->settings().saveProblem();
    if (problem.empty()) return;
    // Not before the main scene: the logo has no panels to show a tip on.
    auto* panels = engine()->findFirstActive<UIManager>();
    auto* language = engine()->findFirstActive<foundation::Localization>();
    if (!panels || !language) return;
    MessageTipUI* tip = panels->GetPanel<MessageTipUI>(core::UConst::MessageTipUI_TemplateName);
    if (!tip) return;
    tip->ShowTip(language->GetFormatString("save_failed", problem), kSeconds);
    // Set only once the tip was shown, so the early returns above lead to another try.
    told_ = true;
}

void SaveProblemTip::describe(engine::core::ComponentTypes& types) {
    types.add<SaveProblemTip>("SaveProblemTip");
}

}  // namespace game::ui
