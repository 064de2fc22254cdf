#pragma once
// A stand-in for the phone's native share plug-in: a class with a static "share" method that hands a
// headline, a subject, a text and an image file to the system's share chooser. The game finds it by
// its class name, as the phone looks a class up by name; a name it does not answer to finds nothing.
//
// The desktop form logs every share with its four strings and keeps it (calls()). Where the desktop
// has somewhere to share to (a window run gives it a target), the text goes on as a mail draft,
// "mailto:?subject=<subject>&body=<headline, text>", every character outside the unreserved ones
// percent-encoded; the image stays in its file, since a mail link cannot carry one. Headless runs only log.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/engine.h"

namespace services::share {

struct ShareCall {
    std::string handline;
    std::string subject;
    std::string text;
    std::string imagePath;  // empty: no image
    friend bool operator==(const ShareCall&, const ShareCall&) = default;
};

class SharePlugin : public engine::core::EngineService {
public:
    static constexpr std::string_view kClassName = "com.ravo.share.RavoSharePlugin";
    // Opens a link where the desktop can share it.
    using Target = std::function<void(const std::string& url)>;

    explicit SharePlugin(engine::core::Engine&) {}

    // This plug-in when `className` is the one it answers to, else null.
    SharePlugin* findClass(std::string_view className);
    void setTarget(Target target) { target_ = std::move(target); }

    // The static method "share".
    void share(const std::string& handline, const std::string& subject, const std::string& text,
               const std::string& imagePath);
    const std::vector<ShareCall>& calls() const { return calls_; }

    static std::string mailDraft(const ShareCall& call);

private:
    Target target_;
    std::vector<ShareCall> calls_;
};

}  // namespace services::share
