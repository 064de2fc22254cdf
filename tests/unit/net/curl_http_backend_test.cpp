/*
 * Checks the HTTP client end to end against a server on the loopback interface, whose mode decides
 * how it answers. The exchange helper posts a form, steps the engine once and hands back the
 * finished response, so no test has to poll. Failures are read from the error text of the
 * response, next to its status and body.
 */
#include "engine/net/curl/curl_http_backend.h"

#include <gtest/gtest.h>

#include <chrono>

#include "engine/core/engine.h"
#include "engine/net/http_client.h"
#include "tools/store-server/loopback_store_server.h"

namespace {

using engine::net::HttpClient;
using std::chrono::milliseconds;
using store_server::LoopbackStoreServer;
using store_server::Mode;

class CurlHttpBackend : public ::testing::Test {
protected:
    engine::core::Engine engine_;
    LoopbackStoreServer server_{"salt", "{0}&{1}&{2}"};
    HttpClient& client_ = engine_.service<HttpClient>();

    // Sends a form to the server and runs one headless frame, which waits for the answer.
    const engine::net::HttpResponse& exchange(Mode mode, engine::net::FormFields form = {{"ac", "x"}}) {
        server_.setMode(mode);
        request_ = client_.post(server_.url(), std::move(form));
        engine_.step();
        EXPECT_TRUE(request_->isDone());
        return request_->response();
    }

private:
    // Keeps the latest request alive, because exchange returns a reference into it. The next
    // exchange replaces it, so an earlier response must not be used after that.
    std::shared_ptr<engine::net::PendingRequest> request_;
};

TEST_F(CurlHttpBackend, PostsTheFormUrlEncodedInTheOrderGiven) {
    ASSERT_TRUE(server_.running());
    const auto& response = exchange(Mode::Raw, {{"gameid", "1 2"}, {"ac", "readgameversion"}, {"ts", "&"}});
    EXPECT_EQ(response.error, "");
    EXPECT_EQ(response.status, 200);
    ASSERT_EQ(server_.requestBodies().size(), 1u);
    // A space becomes + and the & inside a value becomes %26, so it cannot be taken for a
    // separator. The fields keep the order given and are not sorted.
    EXPECT_EQ(server_.requestBodies()[0], "gameid=1+2&ac=readgameversion&ts=%26");
}

TEST_F(CurlHttpBackend, AnHttpErrorKeepsItsStatusAndBody) {
    const auto& response = exchange(Mode::HttpError);
    EXPECT_EQ(response.error, "HTTP error 500");
    EXPECT_EQ(response.status, 500);
    // The body is still available although error is set, unlike the failures below.
    EXPECT_NE(response.body.find("500 Internal Server Error"), std::string::npos);
}

TEST_F(CurlHttpBackend, ABodyOverTheCapFailsTheRequest) {
    // The first limit is the deadline and the second the body cap, here 1048576 bytes. A body over
    // the cap is dropped whole, not cut to fit.
    client_.setLimits({milliseconds(10'000), 1024 * 1024});
    const auto& response = exchange(Mode::Huge);
    EXPECT_EQ(response.error, "the answer is longer than the body cap of 1048576 bytes");
    EXPECT_EQ(response.body, "");
}

TEST_F(CurlHttpBackend, AConnectionClosedWithoutAnAnswerFails) {
    const auto& response = exchange(Mode::Reset);
    EXPECT_NE(response.error, "");
    EXPECT_EQ(response.body, "");
}

TEST_F(CurlHttpBackend, AServerThatNeverAnswersFailsAtTheDeadline) {
    client_.setLimits({milliseconds(300), 1024});
    // Taken before the request is posted, so the time measured covers the full wait and shows that
    // the client did not give up early.
    const auto before = std::chrono::steady_clock::now();
    const auto& response = exchange(Mode::Never);
    EXPECT_GE(std::chrono::steady_clock::now() - before, milliseconds(300));
    EXPECT_EQ(response.error, "no answer within the deadline of 300 ms");
}

TEST_F(CurlHttpBackend, NothingListeningOrAnotherSchemeFailsWithTheLibrarysReason) {
    // One address with nothing listening, one scheme other than HTTP and one text that is no URL.
    // None yields an HTTP answer, so the status stays 0.
    for (const char* url : {"http://127.0.0.1:1/closed", "file:///etc/passwd", "not a url"}) {
        auto request = client_.post(url, {});
        engine_.step();
        ASSERT_TRUE(request->isDone()) << url;
        EXPECT_NE(request->response().error, "") << url;
        EXPECT_EQ(request->response().status, 0) << url;
        EXPECT_EQ(request->response().body, "") << url;
    }
}

TEST_F(CurlHttpBackend, AServerWhoseCertificateCannotBeVerifiedIsRefused) {
    LoopbackStoreServer tls("salt", "{0}&{1}&{2}", LoopbackStoreServer::Transport::TlsSelfSigned);
    // Without this check a server that failed to start would also give an error, and the test
    // would pass for the wrong reason.
    ASSERT_TRUE(tls.running());
    auto request = client_.post(tls.url(), {{"ac", "readgameversion"}});
    engine_.step();
    ASSERT_TRUE(request->isDone());
    EXPECT_NE(request->response().error, "");
    EXPECT_EQ(request->response().body, "");
    // The certificate is checked during the handshake, before the form would be sent, so the
    // server must have received no body.
    EXPECT_TRUE(tls.requestBodies().empty()) << "nothing was sent to an unverified peer";
}

}  // namespace
