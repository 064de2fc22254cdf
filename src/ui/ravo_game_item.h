#pragma once
// A list cell that shows one of the maker's titles (icon, name, introduction and an ad mark) and opens
// its store page when tapped: in the HYKB store app when the cell is marked for it and the channel is
// neither AppleStore nor GooglePlay, else by the channel's store link.
#include "engine/core/ref.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "src/core/e_game_type.h"
#include "src/core/ravo_game_data.h"

namespace engine::core {
class ComponentTypes;
}

namespace game::ui {

class RavoGameItem : public engine::core::Component {
public:
    // Set in the cell template: open in the HYKB store app rather than a web page.
    bool isKb = false;
    engine::core::Ref<engine::ui::Button> btn;
    engine::core::Ref<engine::ui::Image> icon;
    engine::core::Ref<engine::ui::Text> name;
    engine::core::Ref<engine::ui::Text> introduce;
    engine::core::Ref<engine::ui::Text> adText;

    static constexpr const char* kAdMarkChinese = "广告";
    static constexpr const char* kAdMarkEnglish = "AD";

    void Init(const core::RavoGameData& _data);
    const core::RavoGameData& Data() const { return data; }

    static void describe(engine::core::ComponentTypes& types);

protected:
    void beforeFirstFrame() override;

private:
    core::EGameType gameType = core::EGameType::None;
    core::RavoGameData data;

    void OpenGame();
};

}  // namespace game::ui
