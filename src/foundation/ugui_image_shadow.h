#pragma once
// A drop shadow for an image widget: a tinted copy of the image on the component's own object, placed
// `offset` world units away under the same parent, drawn behind every sibling, and moved, turned and
// scaled with the image after every frame's updates. Its size, picture and colour are set once.
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/ui/image.h"

namespace engine::core {
class ComponentTypes;
}

namespace game::foundation {

class UGuiImageShadow : public engine::core::Component {
public:
    engine::core::Vec3 offset{3, 3, 0};

    void InitShadow();
    void UpdateShadow();

    // The shadow; none before the first frame or once it is gone.
    engine::ui::Image* ShadowImage() const { return shadowImage.get(); }

    static void describe(engine::core::ComponentTypes& types);

protected:
    void beforeFirstFrame() override;
    void afterFrameUpdates() override { UpdateShadow(); }
    void onDestroyed() override;

private:
    engine::core::Colour shadowColor{0, 0, 0, 0.3f};
    engine::core::Ref<engine::ui::Image> curImage;
    engine::core::Ref<engine::ui::Image> shadowImage;
};

}  // namespace game::foundation
