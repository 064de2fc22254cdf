#pragma once
// A bar chart: one bar per value of a list, each as tall as its value times `times`, in barColor,
// numbered from 1. The bars are made once from the inactive bar template; later lists of the same
// length only change their heights, numbers and colours. Before its first frame it shows 100 sample
// values; the U key shows a fresh, flatter sample (a developer aid).
#include <vector>

#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/core/scene_object.h"
#include "engine/ui/grid_layout.h"

namespace engine::core {
class ComponentTypes;
}

namespace game::ui {

class CurueItem;

class CuruePanel : public engine::core::Component {
public:
    static constexpr int kSampleCount = 100;

    float times = 1;
    engine::core::Colour barColor;
    engine::core::Ref<engine::ui::GridLayout> grid;
    engine::core::Ref<engine::core::SceneObject> itemObj;
    std::vector<float> valueList;

    // Keeps the list; the bars change only when there is one per value.
    void UpdateItems(const std::vector<float>& _valueList);
    // Keeps the list and makes one bar per value, after those made before.
    void CreateItems(const std::vector<float>& _valueList);

    const std::vector<engine::core::Ref<CurueItem>>& Items() const { return itemList; }

    static void describe(engine::core::ComponentTypes& types);

protected:
    void beforeFirstFrame() override;
    void everyFrame() override;

private:
    std::vector<engine::core::Ref<CurueItem>> itemList;

    CurueItem* CreateItem(int _index, float _value);
    // Position i holds i plus a whole number drawn from [low, high].
    std::vector<float> SampleValues(int low, int high);
};

}  // namespace game::ui
