#pragma once
// The egg level stands outside the level sequence. It is started under an id that no index of the
// sequence has, so the unlocking at time-up leaves "max_level" alone, and the screens that speak of
// level numbers know to name it instead.
namespace game::ui {

inline constexpr int kEggLevelId = -1;

// An attempt at the egg level, as the level select and the result screen's replay start it; false
// when its level object is missing and nothing started.
bool StartEggLevel();

}  // namespace game::ui
