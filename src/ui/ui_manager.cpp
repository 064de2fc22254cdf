/*
 * Creates UI panels from templates and keeps them in panelDic by template name, so a second
 * request gives the same panel while it lives. GetBasePanel looks a name up and falls back to
 * CreatePanel, which instantiates the template and registers it through AddPanel. Message boxes
 * and game items come straight from the resource service and are not registered, so
 * HideAllPanelWithout and RemovePanel do not reach them.
 */
#include "src/ui/ui_manager.h"

#include <array>
#include <vector>

#include "engine/core/component_types.h"
#include "engine/core/engine.h"
#include "engine/core/scene_object.h"
#include "engine/log/log.h"
#include "engine/resources/resource_service.h"
#include "engine/ui/canvas_registry.h"
#include "src/core/u_const.h"
#include "src/ui/message_box_ui.h"
#include "src/ui/ravo_game_item.h"

namespace game::ui {

namespace {

constexpr std::string_view kPanelFolder = "UI/Panel/";
// The picture kinds the sprite source reads.
constexpr std::array<std::string_view, 2> kPictureExtensions = {".png", ".svg"};

// A reference can still lead to a panel whose destruction is pending, on the component or on its
// object. Such a panel counts as gone, so that a lookup makes a new one.
BasePanelUI* alive(const engine::core::Ref<BasePanelUI>& panel) {
    BasePanelUI* p = panel.get();
    return p && !p->isDestroyPending() && !p->sceneObject().isDestroyPending() ? p : nullptr;
}

}  // namespace

engine::core::Vec2 UIManager::ReferenceResolutionFor(engine::core::Vec2 screenPixels) {
    // A 1080 x 1920 screen gives 750 x 1334; a square 1000 x 1000 one fails the strict comparison
    // and gets the landscape size.
    if (screenPixels.y > screenPixels.x) return {750, 1334};
    return {1334, 750};
}

void UIManager::onCreated() {
    adsDataArray = AdsPanelData::Load(engine()->service<engine::resources::ResourceService>().store());
}

void UIManager::beforeFirstFrame() {
    engine::ui::CanvasScaler* scaler = canvasScaler.get();
    if (!scaler) return;
    const engine::core::Vec2 screen = engine()->service<engine::ui::CanvasRegistry>().screenSize();
    scaler->setReferenceResolution(ReferenceResolutionFor(screen));
}

BasePanelUI* UIManager::GetBasePanel(std::string_view templateName) {
    BasePanelUI* panel = nullptr;
    // A dead entry stays in the map for now; AddPanel clears it when CreatePanel registers the
    // replacement.
    if (auto it = panelDic.find(templateName); it != panelDic.end()) panel = alive(it->second);
    if (!panel) panel = CreatePanel(templateName);
    if (!panel) return nullptr;

    // Done on each request and not just after creation, so a panel that was moved, scaled or put
    // under another parent comes back in place. The parent is set first because the position and
    // scale are relative to it.
    if (engine::ui::RectTransform* placed = panel->CurRectTransform()) {
        if (engine::ui::Canvas* canvas = rootCanvas.get();
            canvas && placed->sceneObject().parent() != &canvas->sceneObject())
            placed->sceneObject().setParent(&canvas->sceneObject());
        placed->sceneObject().setLocalPosition({0, 0, 0});
        placed->sceneObject().setLocalScale({1, 1, 1});
        placed->setSizeDelta({0, 0});
    }
    return panel;
}

BasePanelUI* UIManager::CreatePanel(std::string_view templateName) {
    engine::core::SceneObject* parent = rootCanvas ? &rootCanvas->sceneObject() : nullptr;
    const std::string path = std::string(kPanelFolder) + std::string(templateName);
    engine::core::SceneObject* object =
        engine()->service<engine::resources::ResourceService>().instantiate(path, parent);
    if (!object) return nullptr;
    auto* panel = object->getComponent<BasePanelUI>();
    if (!panel) {
        engine::log::error("panel template " + path + " has no panel component");
        // Without the component the object could not be registered or found again, so it is
        // destroyed here.
        object->destroy();
        return nullptr;
    }
    object->setActive(true);
    AddPanel(std::string(templateName), panel);
    return panel;
}

// Inserting with emplace leaves an existing entry untouched, so the name has to be free first; the
// loop tests it again after each removal.
void UIManager::AddPanel(const std::string& templateName, BasePanelUI* panel) {
    while (panelDic.contains(templateName)) RemovePanel(templateName);
    panelDic.emplace(templateName, engine::core::Ref<BasePanelUI>(panel));
}

void UIManager::RemovePanel(std::string_view templateName) {
    auto it = panelDic.find(templateName);
    if (it == panelDic.end()) return;
    BasePanelUI* panel = it->second.get();
    // The pointer is taken out above because erasing ends the entry's life. The entry goes before
    // the object, so code run by the destruction no longer finds the panel under this name.
    panelDic.erase(it);
    if (panel) panel->sceneObject().destroy();
}

void UIManager::HideAllPanelWithout(std::string_view withoutPanelName) {
    // A snapshot: a hide callback may open or remove panels.
    std::vector<std::pair<std::string, engine::core::Ref<BasePanelUI>>> entries(panelDic.begin(),
                                                                                panelDic.end());
    for (const auto& [name, ref] : entries) {
        // Each reference is read at its turn in the loop, so a panel that an earlier hide
        // destroyed gives null and is passed over. A panel first registered during a hide is not
        // in the snapshot and is left alone.
        BasePanelUI* panel = ref.get();
        if (panel && name != withoutPanelName && panel->IsShow()) panel->Hide();
    }
}

MessageBoxUI* UIManager::GetMessageBoxUI() {
    engine::core::SceneObject* parent = rootCanvas ? &rootCanvas->sceneObject() : nullptr;
    engine::core::SceneObject* object = engine()->service<engine::resources::ResourceService>().instantiate(
        std::string(kPanelFolder) + std::string(core::UConst::MessageBoxUI_TemplateName), parent);
    auto* box = object ? object->getComponent<MessageBoxUI>() : nullptr;
    if (!box) return nullptr;
    // The box's own transform and its rootRect get the same reset, and either may be null.
    for (engine::ui::RectTransform* placed : {box->CurRectTransform(), box->rootRect.get()}) {
        if (!placed) continue;
        placed->sceneObject().setLocalPosition({0, 0, 0});
        placed->sceneObject().setLocalScale({1, 1, 1});
        placed->setSizeDelta({0, 0});
    }
    return box;
}

RavoGameItem* UIManager::GetGameItem(engine::core::SceneObject* parentTsf) {
    engine::core::SceneObject* object = engine()->service<engine::resources::ResourceService>().instantiate(
        "UI/Item/" + std::string(core::UConst::Item_RavoGameItem), parentTsf);
    if (!object) return nullptr;
    object->setLocalScale({1, 1, 1});
    object->setLocalPosition({0, 0, 0});
    return object->getComponent<RavoGameItem>();
}

std::optional<std::string> UIManager::GetGameIcon(std::string_view _iconName) {
    const std::string path = std::string(core::UConst::RavoGameIconPath) + std::string(_iconName);
    // Looked for quietly: a missing icon is this one error line and no other.
    const auto& store = engine()->service<engine::resources::ResourceService>().store();
    // A name must be non-empty and hold no slash or backslash, so it stays a single file name in
    // the icon folder: "a/b" fails before the store is asked. The path is returned without an
    // extension.
    if (!_iconName.empty() && _iconName.find_first_of("/\\") == std::string_view::npos &&
        store.exists(path, kPictureExtensions))
        return path;
    engine::log::error("获取ICON 失败，icon名字 ： " + std::string(_iconName));
    return std::nullopt;
}

engine::ui::RectTransform* UIManager::GetRectTransform() {
    auto* own = sceneObject().getComponent<engine::ui::RectTransform>();
    if (!own) engine::log::error("GetManagerRecttransform is null");
    return own;
}

void UIManager::describe(engine::core::ComponentTypes& types) {
    types.add<UIManager>("UIManager")
        .field("canvasScaler", &UIManager::canvasScaler)
        .field("rootCanvas", &UIManager::rootCanvas);
}

}  // namespace game::ui
