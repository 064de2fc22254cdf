#pragma once
// Which of the game's language files serves the device's language.
#include <string_view>

#include "engine/device/device_language.h"

namespace game::foundation {

// "Chinese-S" for Chinese and simplified Chinese, "Chinese-T" for traditional Chinese, else "English".
std::string_view LanguageFileName(engine::device::SystemLanguage language);

}  // namespace game::foundation
