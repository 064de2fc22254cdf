// Until the browser's fetch is part of this build, requests are not sent: each fails at once with
// its reason, as on a device without a network.
#include "engine/net/http_backend.h"

namespace engine::net {
namespace {

class UnsentHttpBackend : public HttpBackend {
public:
    void send(HttpRequest, HttpLimits, Completion done) override {
        HttpResponse response;
        response.error = "this build sends no HTTP requests";
        done(std::move(response));
    }
};

}  // namespace

std::unique_ptr<HttpBackend> makeHttpBackend() {
    return std::make_unique<UnsentHttpBackend>();
}

}  // namespace engine::net
