#pragma once
// Carries out HTTP requests off the frame thread: libcurl on the desktop, a canned one for tests, a
// browser's fetch later. No type of the library behind it appears here.
#include <functional>
#include <memory>

#include "engine/net/http_exchange.h"

namespace engine::net {

class HttpBackend {
public:
    // Called exactly once per request, from any thread, unless the back-end is destroyed first.
    using Completion = std::function<void(HttpResponse)>;

    // Destroying a back-end abandons the requests still under way without calling their completions.
    virtual ~HttpBackend() = default;
    // Returns at once. The back-end keeps to limits.bodyCap and gives up some time after the deadline
    // (the client enforces the deadline itself).
    virtual void send(HttpRequest request, HttpLimits limits, Completion done) = 0;
};

// The back-end this build carries requests with.
std::unique_ptr<HttpBackend> makeHttpBackend();

}  // namespace engine::net
