#pragma once
// The update dialog: asks the player to update in the store app. A forced update hides the cancel
// button, an optional one shows it, any other value leaves it as the template has it. Neither button
// closes the dialog: OK opens the store and leaves it up, cancel runs its callback (which lets the
// player in).
#include <functional>
#include <string>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "src/platform/check_update_data.h"

namespace engine::core {
class ComponentTypes;
}

namespace game::platform {

class KBUpdatePanel : public engine::core::Component {
public:
    using Callback = std::function<void()>;

    engine::core::Ref<engine::core::SceneObject> uiRoot;
    engine::core::Ref<engine::ui::Text> tipText;
    engine::core::Ref<engine::ui::Button> okBtn;
    engine::core::Ref<engine::ui::Button> cancelBtn;
    // The buttons' labels, from the language file ("hykb_update_ok", "hykb_update_cancel") when shown.
    engine::core::Ref<engine::ui::Text> okText;
    engine::core::Ref<engine::ui::Text> cancelText;
    Callback okCallBack;
    Callback cancelCallBack;
    // Used when the service sends no text of its own; the language file's "hykb_update_tip" takes its
    // place when the table has one.
    std::string tipStr = "新版本内容已更新，请前往官方授权渠道好游快爆App下载更新！";

    void Show(const CheckUpdateData& cud, Callback okCB, Callback cancelCB);
    bool IsShow() const;

    static void describe(engine::core::ComponentTypes& types);

protected:
    void beforeFirstFrame() override;

private:
    bool subscribed_ = false;

    void Subscribe();
    void OnOkBtnClick();
    void OnCancelBtnClick();
};

}  // namespace game::platform
