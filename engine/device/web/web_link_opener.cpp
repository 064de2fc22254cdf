#include "engine/device/web/web_link_opener.h"

#include <emscripten/emscripten.h>

#include <array>
#include <cctype>

#include "engine/log/log.h"

namespace engine::device {
namespace {

// Whether a tab opened. The "noopener" feature would hide a blocked tab (window.open then answers null
// either way), so the new page's way back into the game's is cut by hand.
EM_JS(int, ravo_open_tab, (const char* url), {
    const opened = window.open(UTF8ToString(url), '_blank');
    if (!opened) return 0;
    opened.opener = null;
    return 1;
});

bool startsWithIgnoringCase(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) return false;
    for (size_t i = 0; i < prefix.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
    return true;
}

}  // namespace

bool WebLinkOpener::IsOpenable(std::string_view url) {
    for (unsigned char c : url)
        if (c < 0x20 || c == 0x7f) return false;
    for (std::string_view scheme : std::array<std::string_view, 2>{"http://", "https://"})
        if (startsWithIgnoringCase(url, scheme) && url.size() > scheme.size()) return true;
    return false;
}

void WebLinkOpener::openUrl(const std::string& url) {
    if (!IsOpenable(url)) {
        log::error("link not opened, not a web link: " + url);
        return;
    }
    if (!ravo_open_tab(url.c_str())) log::error("link not opened, the browser blocked the new tab: " + url);
}

}  // namespace engine::device
