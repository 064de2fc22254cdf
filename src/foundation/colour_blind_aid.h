#pragma once
// The colour-blind aid switch: when on, the colour levels draw a symbol on each colour, so players
// who cannot tell the colours apart can still play them. Off by default; stored under
// "ColourBlindAid" as the other switches are, 1 on and 2 off.
#include <string_view>

#include "engine/core/singleton.h"

namespace game::foundation {

class ColourBlindAid : public engine::core::Singleton<ColourBlindAid> {
public:
    static constexpr std::string_view Key = "ColourBlindAid";
    static constexpr int ON = 1;
    static constexpr int OFF = 2;

    bool On() const { return on_; }
    // Switches the aid and stores the new value at once.
    void SetOn(bool on);

protected:
    void onCreated() override;

private:
    bool on_ = false;
};

}  // namespace game::foundation
