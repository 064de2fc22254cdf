/*
 * Logs and keeps each share, and passes it on as a mail link when a target is set.
 */
#include "services/share/share_plugin.h"

#include <fmt/format.h>

#include <cctype>

#include "engine/log/log.h"

namespace services::share {
namespace {

// RFC 6068: a mail link's header values are percent-encoded UTF-8.
std::string percentEncoded(std::string_view text) {
    std::string out;
    // Goes byte by byte over unsigned values, as isalnum needs: a space becomes %20 and a UTF-8
    // "é" becomes %C3%A9.
    for (unsigned char c : text) {
        if (std::isalnum(c) || c == '-' || c == '_' || c == '.' || c == '~')
            out += static_cast<char>(c);
        else
            out += fmt::format("%{:02X}", c);
    }
    return out;
}

}  // namespace

SharePlugin* SharePlugin::findClass(std::string_view className) {
    return className == kClassName ? this : nullptr;
}

void SharePlugin::share(const std::string& handline, const std::string& subject, const std::string& text,
                        const std::string& imagePath) {
    ShareCall call{handline, subject, text, imagePath};
    engine::log::plain(fmt::format("share plug-in: share(\"{}\", \"{}\", \"{}\", \"{}\")", handline, subject,
                                   text, imagePath));
    if (target_) target_(mailDraft(call));
    // Comes last because the move empties call, which mailDraft() still has to read.
    calls_.push_back(std::move(call));
}

std::string SharePlugin::mailDraft(const ShareCall& call) {
    std::string body = call.handline;
    // The line break only separates two non-empty parts, so a share with just a text gets no blank
    // first line; in the link it becomes %0A.
    if (!body.empty() && !call.text.empty()) body += "\n";
    body += call.text;
    return std::string("mailto:?subject=")
        .append(percentEncoded(call.subject))
        .append("&body=")
        .append(percentEncoded(body));
}

}  // namespace services::share
