#pragma once
// Settings-store keys of the first-entry checks (Util::IsTodayFirstEnterGame, Util::IsFirstEnterGame).
#include <string_view>

namespace game::foundation {

struct FirstEntryKeys {
    // The local calendar date on which the game was last entered.
    static constexpr std::string_view lastEnterYear = "lastEnterYear";
    static constexpr std::string_view lastEnterMonth = "lastEnterMonth";
    static constexpr std::string_view lastEnterDay = "lastEnterDay";
    // Greater than 0 once the game has been entered at least once.
    static constexpr std::string_view isFirstEnterGame = "IsFirstEnterGame";
};

}  // namespace game::foundation
