#pragma once
// How the level clock reads on screen: the time widened to double, rounded to 2 decimal places with
// ties to the even digit, in the shortest form without trailing zeros (60, 59.9, 0.01, 0).
#include <string>

namespace game::ui {

std::string LevelTimeText(float time);

}  // namespace game::ui
