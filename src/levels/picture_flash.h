#pragma once
// A picture that flashes up once where it stands and goes: it swells from `fromScale` to `toScale`
// while it fades out, then hides. Used for the smashed egg and the struck bomb; the picture is
// authored once and only shown again, so a flash allocates nothing.
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/ui/image.h"

namespace engine::core {
class ComponentTypes;
}

namespace game::levels {

class PictureFlash : public engine::core::Component {
public:
    engine::core::Ref<engine::ui::Image> picture;
    float fromScale = 0.9f;
    float toScale = 1.3f;
    double seconds = 0.4;

    void Play();
    bool playing() const { return left_ > 0; }

    static void describe(engine::core::ComponentTypes& types);

protected:
    void beforeFirstFrame() override;
    void everyFrame() override;

private:
    double left_ = 0;

    void show(double progress);
};

}  // namespace game::levels
