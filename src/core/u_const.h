/*
 * Holds shared strings and one count as static compile-time constants, so UConst serves as a scope
 * and needs no object. Callers pass them by name, as Test does when it gives a template name to
 * UIManager's GetPanel. The views point at string literals, which last for the whole run, so they
 * can be kept without copying the text.
 */
#pragma once
// The game's named constants: settings keys (Key_), sound clip names (Sound_), analytics event names
// (UM_Event_), event bus names (Event_), resource folders and template names.
#include <string_view>

namespace game::core {

class UConst {
public:
    static constexpr int Level_Count = 40;
    // A pattern, not a finished key: {0} marks the place of a value, so 7 put there gives
    // star_level7.
    static constexpr std::string_view Key_LevelStar = "star_level{0}";
    static constexpr std::string_view Key_MaxLevel = "max_level";
    // The text can differ from the constant's name, so go by the value: Sound_btn1 is Audio_btn
    // and Sound_Win is win.
    static constexpr std::string_view Sound_btn1 = "Audio_btn";
    static constexpr std::string_view Sound_btn2 = "Audio_btn2";
    static constexpr std::string_view Sound_Blew = "Blew";
    static constexpr std::string_view Sound_Suction = "Suction";
    static constexpr std::string_view Sound_BalloonBroken = "BalloonBroken";
    static constexpr std::string_view Sound_error = "Audio_error";
    static constexpr std::string_view Sound_clock = "Audio_clock";
    static constexpr std::string_view Sound_star = "Audio_star";
    static constexpr std::string_view Sound_Win = "win";
    static constexpr std::string_view Sound_Lose = "lose";
    static constexpr std::string_view Sound_Timeup = "timeup";
    static constexpr std::string_view Sound_Shoot = "shoot";
    // This path and the next end in a slash, so a file name can be appended directly.
    static constexpr std::string_view TipDataImagePath = "UI/Art/AdsImage/";
    static constexpr std::string_view RavoGameIconPath = "UI/Art/ICON/";
    static constexpr std::string_view EnterGameNumber = "EnterGameNumber_u";
    static constexpr std::string_view APP_ID = "";
    static constexpr std::string_view AdsPanel_TemplateName = "AdsPanel";
    static constexpr std::string_view MessageBoxUI_TemplateName = "MessageBoxUI";
    static constexpr std::string_view MessageTipUI_TemplateName = "MessageTipUI";
    static constexpr std::string_view Item_RavoGameItem = "RavoGameItem";
    static constexpr std::string_view UM_Event_RewardVideo_VideoAds = "RewardVideo_VideoAds";
    static constexpr std::string_view UM_Event_RewardVideo_Admob = "RewardVideo_Admob";
    static constexpr std::string_view UM_Event_RewardVideo_GDT = "RewardVideo_GDT";
    static constexpr std::string_view Event_HYKBLogicFinish = "HYKB_LogicFinish";
};

}  // namespace game::core
