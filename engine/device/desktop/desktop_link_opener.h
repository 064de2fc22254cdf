#pragma once
// Opens links on a desktop: the link goes to xdg-open as its one argument, started directly (never
// through a shell, so nothing in a link is interpreted). Only web links (http, https), store links
// (market://) and mail drafts (mailto:, how a desktop shares a text) are opened; anything else is
// refused with one error line.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/device/link_opener.h"

namespace engine::device {

class DesktopLinkOpener : public LinkOpener {
public:
    // Starts a program found on PATH with these arguments (the program name first) and does not wait
    // for it; false when it could not be started.
    using Spawner = std::function<bool(const std::vector<std::string>& argv)>;

    // Spawns through posix_spawnp.
    DesktopLinkOpener();
    explicit DesktopLinkOpener(Spawner spawner);

    void openUrl(const std::string& url) override;

    // http://, https://, market:// or mailto: (scheme letters in any case) followed by something.
    static bool IsOpenable(std::string_view url);

private:
    Spawner spawner_;
};

}  // namespace engine::device
