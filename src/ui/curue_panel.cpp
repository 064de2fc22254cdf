/*
 * Draws a list of values as copies of a bar template placed under the grid. CreateItems() appends
 * a reference per value to itemList, and UpdateItems() later pairs bars and values by position.
 * Both replace valueList, so it is the list last given even when no bar changed.
 */
#include "src/ui/curue_panel.h"

#include "engine/core/component_types.h"
#include "engine/core/object_copier.h"
#include "engine/input/input_state.h"
#include "src/ui/curue_item.h"

namespace game::ui {

std::vector<float> CuruePanel::SampleValues(int low, int high) {
    std::vector<float> values;
    values.reserve(kSampleCount);
    // The upper bound of range() is exclusive, hence high + 1. For 1 to 9, position 0 holds 1 to 9
    // and position 99 holds 100 to 108.
    for (int i = 0; i < kSampleCount; ++i)
        values.push_back(static_cast<float>(i + engine()->random().range(low, high + 1)));
    return values;
}

void CuruePanel::beforeFirstFrame() {
    const std::vector<float> sample = SampleValues(1, 9);
    valueList.insert(valueList.end(), sample.begin(), sample.end());
    CreateItems(valueList);
}

void CuruePanel::everyFrame() {
    if (!engine()->service<engine::input::InputState>().keyPressed("U")) return;
    valueList = SampleValues(0, 1);
    UpdateItems(valueList);
}

void CuruePanel::CreateItems(const std::vector<float>& _valueList) {
    valueList = _valueList;
    int index = 1;
    // A bar that could not be made still takes its place as an empty reference, which keeps
    // positions and numbers matched to the values.
    for (const float value : valueList) itemList.emplace_back(CreateItem(index++, value));
}

void CuruePanel::UpdateItems(const std::vector<float>& _valueList) {
    valueList = _valueList;
    if (itemList.size() != valueList.size()) return;
    for (size_t i = 0; i < itemList.size(); ++i)
        if (CurueItem* bar = itemList[i].get())
            bar->Init(static_cast<int>(i) + 1, valueList[i] * times, barColor);
}

CurueItem* CuruePanel::CreateItem(int _index, float _value) {
    engine::core::SceneObject* barTemplate = itemObj.get();
    engine::ui::GridLayout* layout = grid.get();
    if (!barTemplate || !layout) return nullptr;
    // The template is switched off so that it does not show as a bar itself; each copy is switched
    // on separately.
    if (barTemplate->activeSelf()) barTemplate->setActive(false);
    engine::core::SceneObject* copy =
        engine::core::ObjectCopier::instantiate(*barTemplate, layout->sceneObject());
    copy->setActive(true);
    copy->setLocalScale({1, 1, 1});
    auto* bar = copy->getComponent<CurueItem>();
    if (bar) bar->Init(_index, times * _value, barColor);
    return bar;
}

void CuruePanel::describe(engine::core::ComponentTypes& types) {
    types.add<CuruePanel>("CuruePanel")
        .field("times", &CuruePanel::times)
        .field("barColor", &CuruePanel::barColor)
        .field("grid", &CuruePanel::grid)
        .field("itemObj", &CuruePanel::itemObj);
}

}  // namespace game::ui
