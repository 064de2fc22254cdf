/*
 * Maps the device's language to the asset name that Localization::SetLanguage looks for, so these
 * strings must match the file names exactly.
 */
#include "src/foundation/language_file.h"

namespace game::foundation {

std::string_view LanguageFileName(engine::device::SystemLanguage language) {
    using engine::device::SystemLanguage;
    switch (language) {
        case SystemLanguage::Chinese:
        case SystemLanguage::ChineseSimplified:
            return "Chinese-S";
        case SystemLanguage::ChineseTraditional:
            return "Chinese-T";
        // Both leave the switch for the English return below, which also catches any value not
        // listed.
        case SystemLanguage::English:
        case SystemLanguage::Unknown:
            break;
    }
    return "English";
}

}  // namespace game::foundation
