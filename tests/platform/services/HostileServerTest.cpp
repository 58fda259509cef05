// The HTTP client against servers that misbehave on purpose, all on 127.0.0.1, and a name server
// that never answers. Each case checks the request's outcome and the bound that produced it; the
// worst main-thread frame during each is measured by bench/bench_hostile_network.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <any>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "fixtures/HostilePayloads.h"
#include "fixtures/RawServer.h"
#include "fixtures/StalledResolver.h"
#include "fixtures/TlsServer.h"
#include "platform/services/LoopbackServers.h"
#include "platform/services/TestSupport.h"
#include "platform/services/HttpClient.h"

namespace {

using namespace std::chrono_literals;
using lattix_test::PollUntilDone;
using lattix_test::RawServer;
using lattix_test::StalledResolver;
using platform::HttpClient;
using platform::HttpError;
using platform::HttpRequest;
using ::testing::HasSubstr;

// Built from the client's own constant, so a changed limit does not break the cases that look for
// this text.
const std::string kCapText =
    "exceeds the limit of " + std::to_string(HttpClient::kDefaultMaxBodyBytes) + " bytes";

// The caller's label goes in front of the resolver's domain, so each case looks up a name of its
// own.
std::string StalledUrl(const std::string& host) {
    return "http://" + host + StalledResolver::kDomain + "/config.json";
}

class HostileServerTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        // A proxy named in the environment would otherwise stand between the client and the
        // servers on this machine.
        lattix_test::UnsetProxies();
        // Longer than any case runs: a lookup still blocked at the end was never waited for.
        StalledResolver::SetStallLimit(60s);
    }
    static void TearDownTestSuite() { StalledResolver::ReleaseAll(); }

    void SetUp() override {
        // The server closes each connection after one reply, so stopping it does not wait for a
        // connection the client would keep open.
        server_.routes().set_keep_alive_max_count(1);
        server_.routes().Get("/json", [](const httplib::Request&, httplib::Response& res) {
            res.set_content(R"({"ok":true})", "application/json");
        });
        server_.Start();
    }

    // Uses EXPECT because a function that returns a value cannot contain an ASSERT. A request that
    // did not finish is therefore still returned, and the caller's own checks run on it.
    std::shared_ptr<HttpRequest> GetAndWait(const std::string& url) {
        auto request = client_.Get(url);
        EXPECT_TRUE(PollUntilDone(client_, {request.get()})) << url;
        return request;
    }

    // Until the resolver has blocked `count` more lookups than `before`, bounded by real time.
    static bool UntilLookupsStarted(int before, int count) {
        // The count is compared with a snapshot taken by the caller, so lookups started by earlier
        // cases do not satisfy the wait.
        const auto deadline = std::chrono::steady_clock::now() + 10s;
        while (StalledResolver::Started() < before + count) {
            if (std::chrono::steady_clock::now() > deadline) return false;
            std::this_thread::sleep_for(1ms);
        }
        return true;
    }

    // Members are destroyed in reverse order: the client goes first, while the server it may still
    // be talking to is running.
    lattix_test::LoopbackServer server_;
    HttpClient client_;
};

TEST_F(HostileServerTest, ALookupThatNeverAnswersTimesOutWithoutHoldingOtherTransfers) {
    // The connect timeout has to cover the name lookup too, since this request never gets as far
    // as a connection.
    client_.SetConnectTimeout(1s);
    // Started before the good request, so a client that looked names up one after the other would
    // keep the good one waiting behind it.
    auto stalled = client_.Get(StalledUrl("config"));
    auto good = client_.Get(server_.Url("/json"));
    ASSERT_TRUE(PollUntilDone(client_, {good.get()}));
    EXPECT_EQ(good->status(), 200);

    ASSERT_TRUE(PollUntilDone(client_, {stalled.get()}));
    EXPECT_EQ(stalled->error(), HttpError::Connection);
    EXPECT_THAT(stalled->errorText(), HasSubstr("timed out"));
    // The lookup still hangs: neither this thread nor the transfer thread waited for it.
    EXPECT_GE(StalledResolver::Stalled(), 1);
    auto after = GetAndWait(server_.Url("/json"));
    EXPECT_EQ(after->status(), 200);
}

TEST_F(HostileServerTest, ShutdownDoesNotWaitForAHangingLookup) {
    const int before = StalledResolver::Started();
    auto client = std::make_unique<HttpClient>();
    auto request = client->Get(StalledUrl("shutdown"));
    // Without this wait the shutdown could come before the lookup has begun, and the case would
    // prove nothing.
    ASSERT_TRUE(UntilLookupsStarted(before, 1));
    // The transfer thread has ended while the lookup it started still hangs.
    EXPECT_TRUE(client->Shutdown(10s));
    EXPECT_GE(StalledResolver::Stalled(), 1);
    EXPECT_TRUE(request->IsDone());
    EXPECT_EQ(request->error(), HttpError::Connection);
    EXPECT_EQ(request->errorText(), "HTTP client shut down");
    // A client that has been shut down still accepts the call, but hands back a request that has
    // already failed.
    auto refused = client->Get(server_.Url("/json"));
    EXPECT_TRUE(refused->IsDone());
    EXPECT_EQ(refused->error(), HttpError::Connection);

    // A client destroyed in the middle of a lookup is gone at once as well.
    auto second = std::make_unique<HttpClient>();
    auto pending = second->Get(StalledUrl("destroyed"));
    // Two lookups since the snapshot: one by the first client and one by this one.
    ASSERT_TRUE(UntilLookupsStarted(before, 2));
    second.reset();
    // The request is held by the case and stays readable after its client is gone.
    EXPECT_EQ(pending->errorText(), "HTTP client shut down");
}

TEST_F(HostileServerTest, AServerThatTricklesIsCutOffByTheRequestTimeout) {
    RawServer trickle(
        {RawServer::Head("Content-Length: 100\r\n"), std::string(100, 'x'), 1, 1, 1000ms});
    // This limit covers the request as a whole and not the silence between bytes, so a server that
    // keeps sending a little cannot stretch it.
    client_.SetRequestTimeout(2s);
    auto request = GetAndWait(trickle.Url("/config.json"));
    EXPECT_EQ(request->error(), HttpError::Connection);
    EXPECT_THAT(request->errorText(), HasSubstr("timed out"));
    // The part of the body that did arrive is not handed out.
    EXPECT_EQ(request->text(), "");
}

// One hostile reply: the headers added to the head, a block of body, and how many times the server
// sends that block. Repeating a block avoids holding 50 MB in memory.
struct BodyCase {
    const char* name;
    std::string extraHeaders;
    std::string (*body)();  // made when the case runs: a bomb takes a moment to build
    size_t repeat;
};

class BodyCapTest : public HostileServerTest, public ::testing::WithParamInterface<BodyCase> {};

TEST_P(BodyCapTest, BodiesPastTheCapAreRefusedAndDropped) {
    RawServer server(
        {RawServer::Head(GetParam().extraHeaders), GetParam().body(), GetParam().repeat});
    auto request = GetAndWait(server.Url("/big"));
    // The head arrived in full before the body went past the cap, so the status is kept although
    // the request failed.
    EXPECT_EQ(request->status(), 200);
    EXPECT_EQ(request->error(), HttpError::DataProcessing);
    EXPECT_THAT(request->errorText(), HasSubstr(kCapText));
    EXPECT_EQ(request->text(), "");
}

// 50 MB go out as 800 blocks of 64 KB; the bomb inflates to 256 MB.
std::string Block() {
    return std::string(size_t{1} << 16, 'b');
}
// A chunk starts with its size in hexadecimal: 10000 is 65536, the length of Block, and the two
// must change together. No closing chunk of size zero is built here, as the client is expected to
// give up long before the end.
std::string ChunkOfBlock() {
    return "10000\r\n" + Block() + "\r\n";
}
std::string Bomb() {
    return lattix_test::GzipBomb(size_t{256} << 20);
}

// The cap has to hold whether the size is announced, unknown until the connection closes, or split
// into chunks. The announced length is 800 times 65536, which is 52428800. The gzip case shows
// that inflated bytes are counted, because the bytes on the wire are far fewer.
INSTANTIATE_TEST_SUITE_P(
    HostileBodies, BodyCapTest,
    ::testing::Values(
        BodyCase{"FiftyMegabytesWithTheirLength", "Content-Length: 52428800\r\n", Block, 800},
        BodyCase{"FiftyMegabytesUntilTheConnectionCloses", "", Block, 800},
        BodyCase{"FiftyMegabytesInChunks", "Transfer-Encoding: chunked\r\n", ChunkOfBlock, 800},
        BodyCase{"AGzipBomb", "Content-Encoding: gzip\r\n", Bomb, 1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(HostileServerTest, ARedirectLoopEndsAfterTheRedirectLimit) {
    // The location is relative, so each hop comes back to this server and gets the same answer
    // again.
    RawServer loop(
        {"HTTP/1.1 302 Found\r\nLocation: /again\r\nContent-Length: 0\r\n"
         "Connection: close\r\n\r\n"});
    auto request = GetAndWait(loop.Url("/start"));
    EXPECT_EQ(request->error(), HttpError::Connection);
    EXPECT_THAT(request->errorText(), HasSubstr("redirects"));
    // Each reply closes its connection, so connections count requests: the first one plus one for
    // each redirect followed.
    EXPECT_EQ(loop.Connections(), HttpClient::kMaxRedirects + 1);
}

TEST_F(HostileServerTest, RedirectsToOtherSchemesAreNotFollowed) {
    // Every location below that has a port points at this listener, so following one of them would
    // show up as a contact.
    lattix_test::SilentServer target;
    const std::string port = std::to_string(target.port());
    for (const std::string& location :
         std::vector<std::string>{"file:///etc/passwd", "ftp://127.0.0.1:" + port + "/x",
                                  "gopher://127.0.0.1:" + port, "dict://127.0.0.1:" + port + "/d",
                                  "scp://127.0.0.1:" + port + "/x", "telnet://127.0.0.1:" + port}) {
        SCOPED_TRACE(location);
        RawServer redirect({RawServer::Redirect(location)});
        auto request = GetAndWait(redirect.Url("/moved"));
        EXPECT_EQ(request->error(), HttpError::Connection);
        // For the file address there is no server to notice an access, so the empty text is what
        // shows that nothing was read.
        EXPECT_EQ(request->text(), "");
    }
    // Checked once after the loop, as a contact by any of the addresses would still be recorded.
    EXPECT_FALSE(target.WasContacted());
}

TEST_F(HostileServerTest, AServerWithACertificateOfItsOwnIsRefused) {
    lattix_test::TlsServer tls;
    // Atomic because the handler runs on a thread of the server while the case reads the count.
    std::atomic<int> served{0};
    tls.routes().Get("/config.json", [&served](const httplib::Request&, httplib::Response& res) {
        ++served;
        res.set_content("{}", "application/json");
    });
    tls.Start();
    auto request = GetAndWait(tls.Url("/config.json"));
    EXPECT_EQ(request->error(), HttpError::Connection);
    EXPECT_THAT(request->errorText(), HasSubstr("certificate"));
    // The refusal has to come during the TLS handshake, before the request reaches the handler.
    EXPECT_EQ(served.load(), 0);
}

// Every request is held until more than kMaxTransfersRunning are in the server at once, or a
// second has passed; the most ever seen together is recorded.
class CrowdCounter {
  public:
    // The wait gives up the mutex, which lets further requests come in and be counted. With a
    // client that keeps to the limit the condition stays false, so each request is held for the
    // full second and the others have time to join it. One request too many wakes all of them at
    // once, and by then the excess is already recorded.
    void Hold() {
        std::unique_lock lock(mutex_);
        ++present_;
        most_ = std::max(most_, present_);
        changed_.notify_all();
        changed_.wait_for(lock, 1s, [this] { return present_ > HttpClient::kMaxTransfersRunning; });
        --present_;
    }
    // Takes the lock because handlers on the server's threads may still be changing the count.
    size_t most() {
        std::lock_guard lock(mutex_);
        return most_;
    }

  private:
    std::mutex mutex_;
    std::condition_variable changed_;
    size_t present_ = 0;
    size_t most_ = 0;
};

TEST_F(HostileServerTest, AtMostTheRunningLimitOfTransfersRunAndTheRestWaitTheirTurn) {
    CrowdCounter crowd;
    lattix_test::LoopbackServer held;
    held.routes().set_keep_alive_max_count(1);
    held.routes().Get(R"(/held/(\d+))",
                      [&crowd](const httplib::Request& req, httplib::Response& res) {
                          crowd.Hold();
                          res.set_content(req.matches[1].str(), "text/plain");
                      });
    held.Start();
    std::vector<std::shared_ptr<HttpRequest>> requests;
    // Three times the limit, so two thirds of the requests have to queue.
    for (size_t i = 0; i < 3 * HttpClient::kMaxTransfersRunning; ++i) {
        requests.push_back(client_.Get(held.Url("/held/" + std::to_string(i))));
    }
    // Queued requests count as in flight, not just the ones that are running.
    EXPECT_EQ(client_.inFlight(), requests.size());
    for (size_t i = 0; i < requests.size(); ++i) {
        ASSERT_TRUE(PollUntilDone(client_, {requests[i].get()}));
        // Each reply repeats the number from its path, so an answer handed to the wrong request
        // would show.
        EXPECT_EQ(requests[i]->text(), std::to_string(i));
    }
    // Equality checks both sides: the limit was never passed, and it was really used to the full.
    EXPECT_EQ(crowd.most(), HttpClient::kMaxTransfersRunning);
}

// A configuration as its readers read it: the body as it came.
HttpRequest::Preparation ReadAsIs() {
    // The any holds a std::string, and a reader has to ask for exactly that type to get it back.
    return {"as is", [](std::string_view body) { return std::any(std::string(body)); }};
}

TEST_F(HostileServerTest, DownloadsOfOneAddressShareOneTransferAndItsReply) {
    std::atomic<int> texts{0};
    std::atomic<int> pictures{0};
    const std::string png = lattix_test::GreyPng(4, 2);
    server_.routes().Get("/shared", [&texts](const httplib::Request&, httplib::Response& res) {
        ++texts;
        res.set_content("same", "text/plain");
    });
    server_.routes().Get("/icon.png", [&](const httplib::Request&, httplib::Response& res) {
        ++pictures;
        res.set_content(png, "image/png");
    });
    std::vector<std::shared_ptr<HttpRequest>> askers;
    // Each call builds a new function object, so sharing cannot depend on the function being the
    // same one. What the five have in common is the address and the name of the preparation.
    for (int i = 0; i < 5; ++i) askers.push_back(client_.Get(server_.Url("/shared"), ReadAsIs()));
    auto icon = client_.GetPicture(server_.Url("/icon.png"));
    auto sameIcon = client_.GetPicture(server_.Url("/icon.png"));
    // Seven requests, but two transfers: one for the text and one for the picture.
    EXPECT_EQ(client_.inFlight(), 2u);
    askers[0].reset();  // one asker leaving does not stop the transfer of the others
    // Waiting for the last asker also covers askers 1 to 3, since one transfer answers them
    // together.
    ASSERT_TRUE(PollUntilDone(client_, {askers[4].get(), icon.get(), sameIcon.get()}));
    for (size_t i = 1; i < askers.size(); ++i) {
        EXPECT_EQ(*askers[i]->prepared<std::string>(), "same");
    }
    EXPECT_EQ(icon->image().width, 4);
    // The addresses are compared, not the pixels: both requests must refer to one decoded picture.
    EXPECT_EQ(&icon->image(), &sameIcon->image());
    EXPECT_EQ(texts.load(), 1);
    EXPECT_EQ(pictures.load(), 1);

    // Once delivered, a new request is a new transfer.
    auto again = client_.Get(server_.Url("/shared"), ReadAsIs());
    ASSERT_TRUE(PollUntilDone(client_, {again.get()}));
    EXPECT_EQ(texts.load(), 2);
}

TEST_F(HostileServerTest, APlainGetAlwaysAsksTheServerAfresh) {
    std::atomic<int> asked{0};
    server_.routes().Get("/now", [&asked](const httplib::Request&, httplib::Response& res) {
        // The count is part of the reply, so two requests that shared a transfer would have equal
        // texts.
        res.set_content(std::to_string(++asked), "text/plain");
    });
    auto first = client_.Get(server_.Url("/now"));
    auto second = client_.Get(server_.Url("/now"));
    EXPECT_EQ(client_.inFlight(), 2u);
    ASSERT_TRUE(PollUntilDone(client_, {first.get(), second.get()}));
    EXPECT_EQ(asked.load(), 2);
    EXPECT_NE(first->text(), second->text());
}

TEST_F(HostileServerTest, ATransferNobodyWaitsForAnyMoreIsDropped) {
    lattix_test::SilentServer silent;
    auto first = client_.GetPicture(silent.Url("/never"));
    auto second = client_.GetPicture(silent.Url("/never"));
    first->Abort();
    // Transfers are counted here, not requests. The aborted asker is finished, but the second one
    // still needs the transfer.
    EXPECT_EQ(client_.inFlight(), 1u);
    // Dropping the last reference counts as leaving, just like an abort, and now the transfer has
    // no asker left.
    second.reset();
    EXPECT_EQ(client_.inFlight(), 0u);
    EXPECT_EQ(first->errorText(), "Request aborted");
}

TEST_F(HostileServerTest, BeyondThePendingLimitNewAddressesAreRefusedAtOnce) {
    lattix_test::SilentServer silent;
    std::vector<std::shared_ptr<HttpRequest>> pending;
    // Each request has a path of its own, so none can share, and the silent server keeps them all
    // pending.
    for (size_t i = 0; i < HttpClient::kMaxTransfersPending; ++i) {
        pending.push_back(client_.GetPicture(silent.Url("/" + std::to_string(i))));
    }
    // Set up after the queue is full, so the one warning expected below belongs to the refused
    // request.
    lattix_test::LogCapture warnings(platform::LogLevel::Warning);
    auto refused = client_.Get(silent.Url("/one-too-many"));
    EXPECT_TRUE(refused->IsDone());
    EXPECT_EQ(refused->error(), HttpError::Connection);
    EXPECT_EQ(refused->errorText(), "Too many HTTP requests are waiting");
    EXPECT_EQ(warnings.lines().size(), 1u);
    // An address already on its way is still shared.
    auto joined = client_.GetPicture(silent.Url("/0"));
    EXPECT_FALSE(joined->IsDone());
    EXPECT_EQ(client_.inFlight(), HttpClient::kMaxTransfersPending);
}

}  // namespace
