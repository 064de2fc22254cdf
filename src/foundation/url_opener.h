#pragma once
// Opens a link outside the game: the store page, the messenger group, the maker's developer page.
// The desktop form hands the link to the system's browser; headless runs record it.
#include <string>

namespace game::foundation {

class UrlOpener {
public:
    virtual ~UrlOpener() = default;
    virtual void openUrl(const std::string& url) = 0;
};

}  // namespace game::foundation
