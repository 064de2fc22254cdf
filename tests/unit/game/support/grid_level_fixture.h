#pragma once
// A level of the grid family (four boxes, same colour, 1-2-3-4, number race) from its template, as
// TemplateLevelFixture sets it up. Cells are touched through the real input path.
#include <algorithm>
#include <string>
#include <utility>

#include "engine/tween/scale_tween.h"
#include "src/levels/colour_number_components.h"
#include "src/levels/text_button.h"
#include "unit/game/support/template_level_fixture.h"

namespace level_test {

inline void registerGridLevelTypes() {
    registerLevelTypes(game::levels::registerLevelComponentsColourNumber);
}

template <class L>
class GridLevelFixture : public TemplateLevelFixture<L, game::levels::registerLevelComponentsColourNumber> {
protected:
    GridLevelFixture(std::string templatePath, game::core::LevelType type, LevelSlot slot)
        : TemplateLevelFixture<L, game::levels::registerLevelComponentsColourNumber>(std::move(templatePath),
                                                                                     type, slot) {}

    // The clock `frames` frames after the first valid input, when exactly one countdown chain runs (each
    // step takes 0.01 in the controller's float arithmetic, starting in the frame of that input).
    static float clockAfter(int frames) {
        float t = 60;
        for (int i = 0; i < frames; ++i) t = std::max(t - 0.01f, 0.0f);
        return t;
    }

    static engine::core::SceneObject& objectOf(const engine::core::Ref<game::levels::TextButton>& cell) {
        return cell->sceneObject();
    }
    static float scaleOf(const engine::core::Ref<game::levels::TextButton>& cell) {
        return objectOf(cell).localScale().x;
    }
    static std::string labelOf(const engine::core::Ref<game::levels::TextButton>& cell) {
        return cell->text->text();
    }
    static engine::core::Colour faceOf(const engine::core::Ref<game::levels::TextButton>& cell) {
        return cell->image->colour();
    }
    // The finger lands on the cell in one frame and lifts in the next.
    void tapCell(const engine::core::Ref<game::levels::TextButton>& cell) {
        this->tap(PointerFixture::centreOf(objectOf(cell)));
    }
};

}  // namespace level_test
