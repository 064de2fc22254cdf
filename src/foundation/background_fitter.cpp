/*
 * Finds the painting, the canvas and the image, then derives the painting's size from the
 * picture's native size and the canvas size. The panel manager's rectangle is preferred, and an
 * object found by name in the loaded scenes is the fallback. The first frame makes a fit if the
 * rectangles are found; later calls to SetImageSize refit with the references already held.
 */
#include "src/foundation/background_fitter.h"

#include "engine/core/component_types.h"
#include "engine/core/engine.h"
#include "engine/core/scene_object.h"
#include "src/ui/ui_manager.h"

namespace game::foundation {

namespace {

engine::ui::RectTransform* rootCanvasByName(engine::core::Engine& engine) {
    for (engine::core::Scene* scene : engine.loadedScenes())
        if (engine::core::SceneObject* object = scene->findObject(BackgroundFitter::kRootCanvasName))
            if (auto* rect = object->getComponent<engine::ui::RectTransform>()) return rect;
    return nullptr;
}

}  // namespace

void BackgroundFitter::onCreated() {
    m_painting = sceneObject().getComponent<engine::ui::RectTransform>();
}

void BackgroundFitter::beforeFirstFrame() {
    if (FindRects()) SetImageSize();
}

bool BackgroundFitter::FindRects() {
    if (!m_painting) m_painting = sceneObject().getComponent<engine::ui::RectTransform>();
    engine::ui::RectTransform* painting = m_painting.get();
    if (!painting || !engine()) return false;
    engine::ui::RectTransform* canvas = ui::UIManager::Instance()->GetRectTransform();
    if (!canvas) canvas = rootCanvasByName(*engine());
    if (!canvas) return false;
    m_uiCanvasRect = canvas;
    m_image = painting->sceneObject().getComponent<engine::ui::Image>();
    // True even without an Image; SetImageSize checks for that and leaves the painting alone.
    return true;
}

void BackgroundFitter::SetImageSize(const std::optional<std::string>& _sprite) {
    if (!m_uiCanvasRect && !FindRects()) return;
    engine::ui::Image* image = m_image.get();
    engine::ui::RectTransform* painting = m_painting.get();
    engine::ui::RectTransform* canvas = m_uiCanvasRect.get();
    if (!image || !painting || !canvas) return;
    if (_sprite) image->setSprite(*_sprite);
    // Restores the picture's own proportions before they are read; otherwise the size left by an
    // earlier fit would be measured.
    image->setNativeSize();
    const engine::core::Vec2 picture = painting->size();
    const engine::core::Vec2 area = canvas->size();
    // The picture's sides and the canvas height serve as divisors below; a zero one ends the call
    // with the native size in place.
    if (picture.x <= 0 || picture.y <= 0 || area.y <= 0) return;

    const engine::core::Vec2 centre{0.5f, 0.5f};
    if (area.x > area.y) {
        // On a 1920 by 1080 canvas, a 2000 by 1000 picture (2 against about 1.78) becomes 2160 by
        // 1080, 240 wider than the canvas.
        if (picture.x / picture.y > area.x / area.y) {
            painting->setAnchors(centre, centre);
            painting->setPivot(centre);
            painting->setSizeDelta({picture.x * area.y / picture.y, area.y});
        } else {
            // A 1000 by 1000 picture on that canvas becomes 1920 by 1920; hung from the top edge,
            // its lowest 840 fall below the canvas.
            const engine::core::Vec2 topCentre{0.5f, 1};
            painting->setAnchors(topCentre, topCentre);
            painting->setPivot(topCentre);
            painting->setAnchoredPosition({0, 0});
            painting->setSizeDelta({area.x, picture.y * area.x / picture.x});
        }
        return;
    }
    painting->setAnchors(centre, centre);
    painting->setPivot(centre);
    // On a 1080 by 1920 canvas, a 1000 by 2000 picture becomes 1080 by 2160.
    painting->setSizeDelta({area.x, picture.y * area.x / picture.x});
}

void BackgroundFitter::describe(engine::core::ComponentTypes& types) {
    types.add<BackgroundFitter>("BackgroundFitter");
}

}  // namespace game::foundation
