#pragma once
// The panel registry and factory: panels made on demand from the templates "UI/Panel/<name>", placed
// under the root canvas filling it, and found again by the same name. Before its first frame it gives
// the root canvas's scaler the reference resolution that suits the screen's shape.
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/core/singleton.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/rect_transform.h"
#include "src/ui/ads_panel_data.h"
#include "src/ui/base_panel_ui.h"

namespace engine::core {
class ComponentTypes;
}

namespace game::ui {

class MessageBoxUI;
class RavoGameItem;

class UIManager : public engine::core::Singleton<UIManager> {
public:
    // Authored: the root canvas's scaler, and the canvas every registry panel is placed under.
    engine::core::Ref<engine::ui::CanvasScaler> canvasScaler;
    engine::core::Ref<engine::ui::Canvas> rootCanvas;
    // The cross-promotion entries, read from their configuration record when the manager is created.
    std::vector<AdsPanelData> adsDataArray;

    // The registered panel of that name, created from its template when there is none (or it was
    // destroyed); none when it is not a P.
    template <class P>
    P* GetPanel(std::string_view templateName) {
        return dynamic_cast<P*>(GetBasePanel(templateName));
    }
    // Registers the panel under the name, destroying the object of a panel registered there before.
    void AddPanel(const std::string& templateName, BasePanelUI* panel);
    // Unregisters the name and destroys that panel's object.
    void RemovePanel(std::string_view templateName);
    // Hide() on every shown registered panel but the named one, in name order.
    void HideAllPanelWithout(std::string_view withoutPanelName);
    // A new message box from "UI/Panel/MessageBoxUI", not registered: every call makes another. It is
    // placed under the root canvas, so releasing the box takes all of it.
    MessageBoxUI* GetMessageBoxUI();
    // A new cross-promotion cell from "UI/Item/RavoGameItem" under `parentTsf`.
    RavoGameItem* GetGameItem(engine::core::SceneObject* parentTsf);
    // The picture "UI/Art/ICON/" + name as a sprite path; none, with an error line, when it is missing.
    std::optional<std::string> GetGameIcon(std::string_view _iconName);
    // The manager's own rectangle transform; none, with an error line, when it has none.
    engine::ui::RectTransform* GetRectTransform();

    // Portrait screens (taller than wide) lay out for 750 x 1334, landscape and square ones for 1334 x 750.
    static engine::core::Vec2 ReferenceResolutionFor(engine::core::Vec2 screenPixels);

    static void describe(engine::core::ComponentTypes& types);

protected:
    void onCreated() override;
    void beforeFirstFrame() override;

private:
    std::map<std::string, engine::core::Ref<BasePanelUI>, std::less<>> panelDic;

    BasePanelUI* GetBasePanel(std::string_view templateName);
    BasePanelUI* CreatePanel(std::string_view templateName);
};

}  // namespace game::ui
