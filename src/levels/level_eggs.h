#pragma once
// The egg level: eggs and bombs pop up at random in a field of cells; smashing an egg is one point,
// a struck bomb blocks its cell. The reset places one or two eggs; from the first smashed egg on (the
// level clock runs) the spawner fills one empty cell every 0.5 s, with a bomb at odds of 0.15.
#include <string>
#include <vector>

#include "engine/core/ref.h"
#include "engine/ui/text.h"
#include "src/core/level_base.h"

namespace engine::core {
class ComponentTypes;
}

namespace game::levels {

class LevelEggsItem;

class LevelEggs : public core::LevelBase {
public:
    engine::core::Ref<engine::ui::Text> scoreText;
    // At least two cells.
    std::vector<engine::core::Ref<LevelEggsItem>> itemList;
    // Not empty.
    std::vector<std::string> eggsIconSpriteList;
    std::string bombSprite;

    void ResetLevel() override;
    void StartLevel() override;
    void ResetItemToNone();
    // The bare number, no language text.
    void UpdateScoreText();
    // An empty cell chosen uniformly; none when every cell holds something.
    LevelEggsItem* GetRandomNoneStateLevelEggItem();
    // An egg picture chosen uniformly; the empty path, with an error line, when there is none.
    std::string GetRandomEggIcon();
    const std::string& GetBombIcon() const { return bombSprite; }

    static void describe(engine::core::ComponentTypes& types);

protected:
    // The spawner.
    void afterFrameUpdates() override;

private:
    float spawnCDTime = 0.5f;
    // Kept across resets.
    float curSpawnCDTime = 0;
};

}  // namespace game::levels
