#pragma once
// Opens a link outside the game: the store page, the messenger group, the maker's developer page.
// The desktop form hands the link to the system's browser; without one the device logs that it cannot.
#include <string>

namespace engine::device {

class LinkOpener {
public:
    virtual ~LinkOpener() = default;
    virtual void openUrl(const std::string& url) = 0;
};

}  // namespace engine::device
