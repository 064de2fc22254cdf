#pragma once
// One cell of the level select screen: the level's number, icon and name, a lock while it is not open
// and a mark once it has been passed. A tap on an open cell starts the level.
#include "engine/core/ref.h"
#include "engine/core/scene_object.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "src/core/level_type.h"

namespace engine::core {
class ComponentTypes;
}

namespace game::ui {

class LevelItem : public engine::core::Component {
public:
    // The cell's index in the level sequence.
    int id = 0;
    engine::core::Ref<engine::ui::Text> idText;
    engine::core::Ref<engine::ui::Text> nameText;
    engine::core::Ref<engine::ui::Image> lockImage;
    engine::core::Ref<engine::ui::Image> iconImage;
    // The passed mark.
    engine::core::Ref<engine::core::SceneObject> passObject;
    engine::core::Ref<engine::ui::Button> startButton;

    // Shows the level at `idIndex` of the sequence, open or locked by the highest unlocked level.
    void InitItem(int idIndex);

    bool IsOpen() const { return isOpen; }
    core::LevelType GetLevelType() const { return levelType; }

    static void describe(engine::core::ComponentTypes& types);

protected:
    void beforeFirstFrame() override;

private:
    bool isOpen = false;
    core::LevelType levelType = core::LevelType::LevelClickOnTheButton;

    void StartBtnPress();
};

}  // namespace game::ui
