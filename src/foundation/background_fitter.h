#pragma once
// Sizes and anchors a background picture so that it fills the UI root canvas in the picture's own
// proportions: on a landscape canvas a relatively wider picture fills the height, centred, and any
// other fills the width from the top edge down; on a portrait or square canvas the picture fills the
// width, centred.
#include <optional>
#include <string>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"

namespace engine::core {
class ComponentTypes;
}

namespace game::foundation {

class BackgroundFitter : public engine::core::Component {
public:
    // The root canvas object looked up by name when the panel framework has no rectangle of its own.
    static constexpr const char* kRootCanvasName = "UIRootCanvas";

    // A given sprite path becomes the picture first; then the picture is refitted. Called before the
    // fitter's first frame, it first finds its rectangles as that frame would.
    void SetImageSize(const std::optional<std::string>& _sprite = std::nullopt);

    static void describe(engine::core::ComponentTypes& types);

protected:
    void onCreated() override;
    void beforeFirstFrame() override;

private:
    engine::core::Ref<engine::ui::RectTransform> m_uiCanvasRect;
    engine::core::Ref<engine::ui::RectTransform> m_painting;
    engine::core::Ref<engine::ui::Image> m_image;

    // The painting, the canvas rectangle and the image; false when one of the rectangles is missing.
    bool FindRects();
};

}  // namespace game::foundation
