#pragma once
// One HTTP request and its answer, as the game sees them. A back-end carries out the request; the
// answer reaches the frame thread through the HTTP client.
#include <chrono>
#include <cstddef>
#include <string>
#include <utility>
#include <vector>

namespace engine::net {

// Form fields in the order they are sent.
using FormFields = std::vector<std::pair<std::string, std::string>>;

struct HttpRequest {
    std::string url;
    FormFields form;  // sent as a URL-encoded POST body
};

struct HttpResponse {
    // Empty when the exchange went through with a status below 400; otherwise why it did not.
    std::string error;
    long status = 0;  // the HTTP status, 0 when no answer came
    std::string body;
};

// Every request gets both: a store server that never answers or answers without end must not keep
// the player waiting for ever.
struct HttpLimits {
    std::chrono::milliseconds deadline{10'000};  // from sending to the whole answer
    std::size_t bodyCap = 1024 * 1024;           // a longer body fails the request
};

}  // namespace engine::net
