/*
 * Drives HttpClient through whole requests against servers on this machine. The fixture gives each
 * kind of answer a path of its own; a case starts requests, lets PollUntilDone run the client
 * until they are finished, and then reads status, error and text from them. Requests are shared
 * pointers held by the case, and several cases rest on that: dropping one cancels its transfer,
 * and one may outlive its client. Handlers and preparations run on other threads, so what they
 * share with a case is atomic or behind a mutex.
 */
#include "platform/services/HttpClient.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <any>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <initializer_list>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "platform/services/LoopbackServers.h"
#include "platform/services/TestSupport.h"

namespace {

using namespace std::chrono_literals;
using lattix_test::LoopbackServer;
using lattix_test::PollUntilDone;
using platform::HttpClient;
using platform::HttpError;
using platform::HttpRequest;
using ::testing::HasSubstr;

// Small enough that a body four times over the cap is still only 4096 bytes.
constexpr size_t kSmallCap = 1024;

// Both halves of /meet answer only once the other has arrived, which proves they were in flight
// together; a client that ran them one after the other gets 503s.
class Rendezvous {
  public:
    // The first caller waits; the second raises the count to two, wakes it and passes straight
    // through. If nobody else comes within five seconds the result is false. The count is not
    // reset, so one object serves one pair, and the fixture makes a new one for each case.
    bool ArriveAndWait() {
        std::unique_lock lock(mutex_);
        ++arrived_;
        changed_.notify_all();
        return changed_.wait_for(lock, 5s, [this] { return arrived_ >= 2; });
    }

  private:
    std::mutex mutex_;
    std::condition_variable changed_;
    int arrived_ = 0;
};

class HttpClientTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() { lattix_test::UnsetProxies(); }

    void SetUp() override {
        auto& routes = server_.routes();
        routes.Get("/json", [](const httplib::Request&, httplib::Response& res) {
            res.set_content(R"({"score":1200,"name":"lattix"})", "application/json");
        });
        routes.Get("/missing", [](const httplib::Request&, httplib::Response& res) {
            res.status = 404;
            res.set_content("no such thing", "text/plain");
        });
        routes.Get("/fail", [](const httplib::Request&, httplib::Response& res) {
            res.status = 500;
            res.set_content("broken", "text/plain");
        });
        routes.Get("/redirect", [](const httplib::Request&, httplib::Response& res) {
            res.set_redirect("/json");
        });
        routes.Get("/redirect-missing", [](const httplib::Request&, httplib::Response& res) {
            res.set_redirect("/missing");
        });
        // The target's port is known only at run time, and the silent server there records whether
        // the redirect was followed.
        routes.Get("/redirect-ftp", [this](const httplib::Request&, httplib::Response& res) {
            res.set_redirect("ftp://127.0.0.1:" + std::to_string(silent_.port()) + "/file");
        });
        routes.Get(R"(/sized/(\d+))", [](const httplib::Request& req, httplib::Response& res) {
            // The number in the path is the length of the body, which goes out with a
            // Content-Length: /sized/1024 gives 1024 bytes.
            res.set_content(std::string(std::stoul(req.matches[1]), 'x'), "text/plain");
        });
        routes.Get(R"(/chunked/(\d+))", [](const httplib::Request& req, httplib::Response& res) {
            const size_t total = std::stoul(req.matches[1]);
            // The library calls this again and again with the number of bytes sent so far. For
            // /chunked/1024 it writes four pieces of 256 bytes, and the fifth call, at offset
            // 1024, ends the body. The client learns no total in advance.
            res.set_chunked_content_provider(
                "text/plain", [total](size_t offset, httplib::DataSink& sink) {
                    if (offset >= total) {
                        sink.done();
                        return true;
                    }
                    const std::string chunk(std::min<size_t>(256, total - offset), 'y');
                    return sink.write(chunk.data(), chunk.size());
                });
        });
        // Answers with what it was sent: the method, the type and the body.
        routes.Post("/echo", [](const httplib::Request& req, httplib::Response& res) {
            // An empty body gets a 400, so the case can tell that nothing was sent from a body
            // that was lost on the way back.
            res.status = req.body.empty() ? 400 : 200;
            res.set_content(
                req.method + " " + req.get_header_value("Content-Type") + " " + req.body,
                "text/plain");
        });
        routes.Get(R"(/meet/(\w+))", [this](const httplib::Request& req, httplib::Response& res) {
            // Blocks this server thread until the other half arrives, so the server needs a second
            // thread free to take it.
            const bool met = rendezvous_.ArriveAndWait();
            res.status = met ? 200 : 503;
            res.set_content(req.matches[1].str(), "text/plain");
        });
        // Comes last, so that no request can arrive before its route exists.
        server_.Start();
    }

    std::shared_ptr<HttpRequest> GetAndWait(const std::string& url) {
        auto request = client_.Get(url);
        EXPECT_TRUE(PollUntilDone(client_, {request.get()})) << url;
        return request;
    }

    lattix_test::SilentServer silent_;
    Rendezvous rendezvous_;
    LoopbackServer server_;  // after what its handlers use, so that it stops before they go
    // Declared last and so destroyed first, which ends its transfers while the servers are still
    // there.
    HttpClient client_;
};

TEST_F(HttpClientTest, JsonBodyArrivesWithStatus200) {
    auto request = GetAndWait(server_.Url("/json"));
    EXPECT_EQ(request->status(), 200);
    EXPECT_EQ(request->error(), HttpError::None);
    EXPECT_EQ(request->errorText(), "");
    EXPECT_EQ(request->text(), R"({"score":1200,"name":"lattix"})");
    EXPECT_EQ(client_.inFlight(), 0u);
}

TEST_F(HttpClientTest, APostSendsItsBodyAsItsTypeAndReadsTheReplyLikeAGet) {
    const std::string log(300'000, 'L');  // larger than one write
    auto posted = client_.Post(server_.Url("/echo"), log, "application/x-ndjson");
    auto empty = client_.Post(server_.Url("/echo"), "", "text/plain");
    // The path has a handler for GET but none for POST, so the server answers 404.
    auto nowhere = client_.Post(server_.Url("/json"), "x", "text/plain");
    ASSERT_TRUE(PollUntilDone(client_, {posted.get(), empty.get(), nowhere.get()}));
    EXPECT_EQ(posted->status(), 200);
    EXPECT_EQ(posted->text(), "POST application/x-ndjson " + log);
    EXPECT_EQ(empty->status(), 400);
    EXPECT_EQ(empty->error(), HttpError::Protocol);
    // The text ends in the space that the handler puts before the body, with nothing after it.
    EXPECT_EQ(empty->text(), "POST text/plain ");
    EXPECT_EQ(nowhere->status(), 404);
    // The GETs that follow are GETs again.
    EXPECT_EQ(GetAndWait(server_.Url("/json"))->status(), 200);
}

TEST_F(HttpClientTest, RedirectToHttpIsFollowed) {
    auto request = GetAndWait(server_.Url("/redirect"));
    EXPECT_EQ(request->status(), 200);
    EXPECT_EQ(request->error(), HttpError::None);
    EXPECT_EQ(request->text(), R"({"score":1200,"name":"lattix"})");
}

TEST_F(HttpClientTest, ErrorStatusesAreProtocolErrorsWithTheirStatusLine) {
    struct Case {
        const char* path;
        int status;
        const char* statusLine;
        const char* body;
    };
    // An error status still delivers the body the server sent with it. For the redirect, the
    // status and its line are those of the final answer, not of the 302 before it.
    for (const Case& c :
         {Case{"/missing", 404, "HTTP/1.1 404 Not Found", "no such thing"},
          Case{"/fail", 500, "HTTP/1.1 500 Internal Server Error", "broken"},
          Case{"/redirect-missing", 404, "HTTP/1.1 404 Not Found", "no such thing"}}) {
        SCOPED_TRACE(c.path);
        auto request = GetAndWait(server_.Url(c.path));
        EXPECT_EQ(request->status(), c.status);
        EXPECT_EQ(request->error(), HttpError::Protocol);
        EXPECT_EQ(request->errorText(), c.statusLine);
        EXPECT_EQ(request->text(), c.body);
    }
}

TEST_F(HttpClientTest, RefusedConnectionIsAConnectionError) {
    // Nothing listens on this port, so the attempt is refused at once and no timeout is involved.
    auto request =
        GetAndWait("http://127.0.0.1:" + std::to_string(lattix_test::ClosedPort()) + "/");
    // Zero stands for no reply at all; an HTTP error would have its own status here.
    EXPECT_EQ(request->status(), 0);
    EXPECT_EQ(request->error(), HttpError::Connection);
    // The first letter is left out so that both Connect and connect match.
    EXPECT_THAT(request->errorText(), HasSubstr("onnect"));
}

TEST_F(HttpClientTest, ServerThatNeverAnswersTimesOut) {
    client_.SetRequestTimeout(1s);
    auto request = GetAndWait(silent_.Url("/never"));
    EXPECT_EQ(request->status(), 0);
    EXPECT_EQ(request->error(), HttpError::Connection);
    EXPECT_THAT(request->errorText(), HasSubstr("timed out"));
}

TEST_F(HttpClientTest, BodyCapHoldsWithAndWithoutContentLength) {
    client_.SetMaxBodyBytes(kSmallCap);
    struct Case {
        std::string path;
        HttpError error;
        size_t textSize;
    };
    const std::string cap = std::to_string(kSmallCap);
    const std::string over = std::to_string(4 * kSmallCap);
    // A body of exactly 1024 bytes is still allowed, so the limit is inclusive. The sized replies
    // announce their length, while the chunked ones can be judged only by counting what arrives.
    for (const Case& c : {Case{"/sized/" + cap, HttpError::None, kSmallCap},
                          Case{"/chunked/" + cap, HttpError::None, kSmallCap},
                          Case{"/sized/" + over, HttpError::DataProcessing, 0},
                          Case{"/chunked/" + over, HttpError::DataProcessing, 0}}) {
        SCOPED_TRACE(c.path);
        auto request = GetAndWait(server_.Url(c.path));
        EXPECT_EQ(request->error(), c.error);
        EXPECT_EQ(request->text().size(), c.textSize);
        // The head was received before the body was refused, so the status stays 200 and the error
        // carries the reason.
        if (c.error == HttpError::DataProcessing) {
            EXPECT_EQ(request->status(), 200);
            EXPECT_THAT(request->errorText(), HasSubstr("exceeds the limit of " + cap + " bytes"));
        }
    }
}

TEST_F(HttpClientTest, SchemesOtherThanHttpAreRefusedBeforeAnyTransfer) {
    // The port of a running HTTP server, so these requests fail because of their scheme and not
    // because nobody is listening.
    const std::string port = std::to_string(server_.port());
    // Besides other schemes the list has an address without one, a scheme that merely begins with
    // http, and an empty string. A test for the prefix http alone would let httpx through.
    for (const std::string& url :
         std::vector<std::string>{"file:///etc/passwd", "ftp://127.0.0.1:" + port + "/json",
                                  "gopher://127.0.0.1:" + port + "/", "127.0.0.1:" + port + "/json",
                                  "httpx://127.0.0.1:" + port + "/json", ""}) {
        SCOPED_TRACE(url);
        // A new capture for each address, so each refusal has to log exactly one warning of its
        // own.
        lattix_test::LogCapture warnings(platform::LogLevel::Warning);
        auto request = client_.Get(url);
        // Finished when Get returns, without a call to Poll.
        EXPECT_TRUE(request->IsDone());
        EXPECT_EQ(client_.inFlight(), 0u);
        EXPECT_EQ(request->status(), 0);
        EXPECT_EQ(request->error(), HttpError::Connection);
        EXPECT_EQ(request->errorText(), "Only http and https URLs can be requested");
        EXPECT_EQ(warnings.lines().size(), 1u);
    }
}

TEST_F(HttpClientTest, SchemeIsMatchedWithoutRegardToCase) {
    // Written out by hand to get the scheme in capitals.
    auto request = GetAndWait("HTTP://127.0.0.1:" + std::to_string(server_.port()) + "/json");
    EXPECT_EQ(request->error(), HttpError::None);
    EXPECT_EQ(request->status(), 200);
}

TEST_F(HttpClientTest, RedirectToAnotherSchemeIsNotFollowed) {
    auto request = GetAndWait(server_.Url("/redirect-ftp"));
    EXPECT_EQ(request->error(), HttpError::Connection);
    // The error alone could also come from a failed attempt at the new address; this shows that
    // there was none.
    EXPECT_FALSE(silent_.WasContacted());
}

TEST_F(HttpClientTest, TwoRequestsInFlightEachGetTheirOwnAnswer) {
    auto first = client_.Get(server_.Url("/meet/first"));
    auto second = client_.Get(server_.Url("/meet/second"));
    EXPECT_EQ(client_.inFlight(), 2u);
    // Run one after the other, the first would wait five seconds for its partner and come back
    // with 503.
    ASSERT_TRUE(PollUntilDone(client_, {first.get(), second.get()}));
    EXPECT_EQ(first->status(), 200);
    EXPECT_EQ(first->text(), "first");
    EXPECT_EQ(second->status(), 200);
    EXPECT_EQ(second->text(), "second");
}

TEST_F(HttpClientTest, AbortEndsTheRequestAsAConnectionError) {
    auto request = client_.Get(silent_.Url("/never"));
    client_.Poll();
    request->Abort();
    EXPECT_TRUE(request->IsDone());
    EXPECT_EQ(request->error(), HttpError::Connection);
    EXPECT_EQ(request->errorText(), "Request aborted");
    EXPECT_EQ(client_.inFlight(), 0u);
    // Neither another poll nor a second abort may change a request that has already ended.
    client_.Poll();
    request->Abort();
    EXPECT_EQ(request->errorText(), "Request aborted");
}

TEST_F(HttpClientTest, DroppingTheLastReferenceCancelsTheTransfer) {
    auto dropped = client_.Get(silent_.Url("/never"));
    client_.Poll();
    EXPECT_EQ(client_.inFlight(), 1u);
    // The case holds the only reference that counts: once it is gone the transfer is dropped at
    // once, with no poll in between.
    dropped.reset();
    EXPECT_EQ(client_.inFlight(), 0u);
    // The client carries on with other requests after the cancelled one.
    auto request = GetAndWait(server_.Url("/json"));
    EXPECT_EQ(request->status(), 200);
}

TEST_F(HttpClientTest, RequestsOutliveTheirClient) {
    auto client = std::make_unique<HttpClient>();
    auto request = client->Get(silent_.Url("/never"));
    client->Poll();
    // The client ends its open requests as it goes, so a holder does not wait for an answer that
    // cannot come.
    client.reset();
    EXPECT_TRUE(request->IsDone());
    EXPECT_EQ(request->error(), HttpError::Connection);
    // The request must not reach for the client that is gone.
    request->Abort();
}

TEST_F(HttpClientTest, APreparationReadsTheBodyOnTheTransferThread) {
    // Starts as true, so the check below also fails if the preparation never ran. The preparation
    // refers to locals of this case and must not run after they are gone, which the wait for all
    // four requests ensures.
    std::atomic<bool> onMainThread{true};
    const auto mainThread = std::this_thread::get_id();
    HttpRequest::Preparation length{"length", [&](std::string_view body) {
                                        onMainThread = std::this_thread::get_id() == mainThread;
                                        return std::any(body.size());
                                    }};
    auto prepared = client_.Get(server_.Url("/json"), length);
    auto plain = client_.Get(server_.Url("/json"));
    auto missing = client_.Get(server_.Url("/missing"), length);
    // The body begins with a brace, so stoi throws. The exception has to be caught on the transfer
    // thread and come back as an error that uses the name given here.
    auto throwing =
        client_.Get(server_.Url("/json"), {"a number", [](std::string_view body) -> std::any {
                                               return std::stoi(std::string(body));  // not a number
                                           }});
    EXPECT_EQ(client_.inFlight(), 4u);  // one address, but not the same reading
    ASSERT_TRUE(
        PollUntilDone(client_, {prepared.get(), plain.get(), missing.get(), throwing.get()}));
    // Checked before it is dereferenced, because a missing result is a null pointer.
    ASSERT_NE(prepared->prepared<size_t>(), nullptr);
    EXPECT_EQ(*prepared->prepared<size_t>(), prepared->text().size());
    EXPECT_FALSE(onMainThread.load());
    // The stored value is a size_t, and asking for another type gives null rather than a
    // conversion.
    EXPECT_EQ(prepared->prepared<int>(), nullptr);
    EXPECT_EQ(plain->prepared<size_t>(), nullptr);
    EXPECT_EQ(missing->error(), HttpError::Protocol);
    // The reply was a 404, and its body is not given to the preparation.
    EXPECT_EQ(missing->prepared<size_t>(), nullptr);
    EXPECT_EQ(throwing->error(), HttpError::DataProcessing);
    EXPECT_THAT(throwing->errorText(), HasSubstr("could not be read as a number"));
}

// The game's client keeps its connections open for good; a server that closes them itself lets
// the test stop it without waiting for the keep-alive to run out.
class HttpClientInstanceTest : public HttpClientTest {
  protected:
    // The setting has to be made before the base class starts the server.
    void SetUp() override {
        server_.routes().set_keep_alive_max_count(1);
        HttpClientTest::SetUp();
    }
};

TEST_F(HttpClientInstanceTest, TheGameInstanceServesRequests) {
    // This client lives on after the case, unlike the fixture's own, so its connections are not
    // closed when the fixture goes.
    HttpClient& game = HttpClient::Instance();
    // Two calls have to give the same object, not two equal ones.
    EXPECT_EQ(&game, &HttpClient::Instance());
    auto request = game.Get(server_.Url("/json"));
    ASSERT_TRUE(PollUntilDone(game, {request.get()}));
    EXPECT_EQ(request->status(), 200);
}

}  // namespace
