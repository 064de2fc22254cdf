#pragma once
// The level flow controller: the order of play, target scores, unlocking, stored best scores, the level
// clock and the time-up sequence that ends an attempt and opens the result screen.
//
// The clock stands at `levelTime` until the level's first valid input calls UpdateLevelTime(); from then
// on one countdown step per frame (a delayed call of 0.01 s) takes 0.01 off, until the clock reaches 0
// or the screen is no longer the play screen. The level objects are authored; the controller only
// activates and deactivates them.
#include <map>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/core/singleton.h"
#include "engine/time/task.h"
#include "src/core/level_base.h"
#include "src/core/level_data_time.h"
#include "src/core/level_type.h"

namespace engine::core {
class ComponentTypes;
}

namespace game::core {

class LevelManager : public engine::core::Singleton<LevelManager> {
public:
    std::vector<LevelType> levelSequence;
    std::map<std::string, int, std::less<>> scoreDic;
    int maxOpenLevel = 0;
    int curLevel = 0;
    int lastShowAdLevel = 2;
    float levelTime = 60;
    float curLevelTime = 0;
    bool isPlaying = false;
    LevelDataTime ldt;
    engine::core::Ref<core::LevelBase> levelClickOnTheButton;
    engine::core::Ref<core::LevelBase> levelBlewBalloon;
    engine::core::Ref<core::LevelBase> levelEggs;
    engine::core::Ref<core::LevelBase> level4Boxs;
    engine::core::Ref<core::LevelBase> levelClock;
    engine::core::Ref<core::LevelBase> levelNumber;
    engine::core::Ref<core::LevelBase> levelFastNumber;
    engine::core::Ref<core::LevelBase> levelSameColor;
    engine::core::Ref<core::LevelBase> levelSmall2Big;
    engine::core::Ref<core::LevelBase> levelGun;
    engine::core::Ref<core::LevelBase> levelBig2Small;
    engine::core::Ref<core::LevelBase> levelBase;

    // The level of the current or last attempt; null before the first.
    core::LevelBase* LevelBase() const { return levelBase.get(); }

    void InitLevelSequence();
    void InitLevelTargetScore();
    void InitMaxLevel();
    // Raises the highest unlocked index to `id` and stores it; false, changing nothing, when it is
    // already at least `id`.
    bool UpdateMaxLevel(int id);
    // True for every id; the level select applies the unlocking rule itself.
    bool IsLevelOpen(int id) const;
    void InitLevelScore();
    // Keeps and stores `score` when it beats the best held for the level.
    void UpdateLevelScore(LevelType lt, int score);
    // The best score held for the level; 0 when none.
    int GetLevelScore(LevelType lt) const;

    void StartLevel(int _id, LevelType _lt);
    // One countdown step; the level calls it once, at its first valid input, and it reschedules itself.
    void UpdateLevelTime();
    // A time penalty: the floating text at world position `pos`, the time display flashes, and `sec`
    // comes off the clock (it may go below 0; the next step clamps it and ends the attempt).
    void ReduceSec(int sec, engine::core::Vec3 pos);
    void ShowAds();
    void LoadAds();
    // The time-up sequence: its first step runs inside the call that starts it.
    engine::time::Task GameOver();

    static void describe(engine::core::ComponentTypes& types);

private:
    engine::core::Ref<core::LevelBase> LevelOfType(LevelType lt) const;
};

}  // namespace game::core
