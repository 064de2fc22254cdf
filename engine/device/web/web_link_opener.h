#pragma once
// Opens links in the browser: a web link (http, https) in a new tab, without handing the game's page
// to it. The tap that asked was moments ago, so the browser counts the opening as the player's own.
// Anything else (store links, other schemes) is refused with one error line, as is a blocked tab.
#include <string>
#include <string_view>

#include "engine/device/link_opener.h"

namespace engine::device {

class WebLinkOpener : public LinkOpener {
public:
    void openUrl(const std::string& url) override;

    // http:// or https:// (scheme letters in any case) followed by something, no control characters.
    static bool IsOpenable(std::string_view url);
};

}  // namespace engine::device
