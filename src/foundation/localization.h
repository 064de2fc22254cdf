#pragma once
// The string table. On creation it takes the device's system language, loads the language file that
// serves it ("Chinese-S", "Chinese-T" or "English") and answers every text lookup from it; the language
// stays fixed for the run.
//
// A language file has one key=text line per entry: the key is everything before the first "=", the
// text everything after it, both trimmed; a line without "=" is ignored; backslash-n in a text is a
// line break. Texts that are formatted carry numbered placeholders {0}, {1}.
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/singleton.h"
#include "src/foundation/text_format.h"

namespace game::foundation {

class Localization : public engine::core::Singleton<Localization> {
public:
    // Resource paths of the language files (set in scene data); a file is known by its asset name, the
    // path's last part.
    std::vector<std::string> languages{"Language/Chinese-S", "Language/Chinese-T", "Language/English"};

    // Replaces the table with the file whose asset name is exactly `language`; keeps the table as it is
    // when no file has that name or it cannot be read.
    void SetLanguage(std::string_view language);
    // The empty text for a key the table lacks.
    std::string GetString(std::string_view key) const;
    // The key's text (the key itself when the table lacks it) as a format of `p`.
    template <class... Args>
    std::string GetFormatString(std::string_view key, const Args&... p) const {
        const auto it = curLanguageDic.find(key);
        return FormatText(it == curLanguageDic.end() ? key : std::string_view(it->second), p...);
    }

protected:
    void onCreated() override;

private:
    std::map<std::string, std::string, std::less<>> curLanguageDic;
};

}  // namespace game::foundation
