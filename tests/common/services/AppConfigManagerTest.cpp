/*
 * Starts the app config manager against a small local HTTP server and checks which values its
 * static getters return before, during and after the download. A scripted list of replies feeds
 * the server, and ConfigRun ties server, world and manager together and activates the manager
 * last. Game frames poll the HTTP client, so a download moves on only while the driver runs. The
 * cases cover three outcomes: a failed request is tried again, a valid file replaces the defaults,
 * and an unusable file leaves them in place without another request.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include "common/ads/AdsTestSupport.h"
#include "common/services/AppConfigManager.h"
#include "platform/engine/World.h"
#include "platform/services/HttpClient.h"
#include "platform/services/LoopbackServers.h"

using Quillon::Common::AppConfig;
using Quillon::Common::AppConfigItem;
using Quillon::Common::AppConfigManager;
using Quillon::Common::AppConfigValueType;

namespace {

// Shared by the server's route and the unreachable address, so both kinds of run ask for the same
// path.
constexpr const char* kPath = "/apps/configs/mosslight.json";
constexpr const char* kErrorLine = "Error when downloading app config, error: ";

// Left at its defaults, a reply is a 200 with an empty body.
struct Reply {
    int status = 200;
    std::string body;
};

// The publisher's endpoint on 127.0.0.1: answers each GET with the next reply of a script, the
// last one repeating.
class ConfigServer {
  public:
    // Needs at least one reply: with an empty list, size() - 1 in the handler would wrap around.
    explicit ConfigServer(std::vector<Reply> replies) : replies_(std::move(replies)) {
        // One request per connection: the game's client keeps connections for reuse, which
        // would hold the server's stop for its keep-alive time.
        server_.routes().set_keep_alive_max_count(1);
        server_.routes().Get(kPath, [this](const httplib::Request&, httplib::Response& response) {
            // The handler runs on the server's side, not on the game's thread, so counter and
            // script are read under the lock.
            std::lock_guard lock(mutex_);
            // The index stops at the last reply. With two replies, the requests get 0, 1, 1, 1 and
            // so on.
            const Reply& reply = replies_[std::min(served_++, replies_.size() - 1)];
            response.status = reply.status;
            response.set_content(reply.body, "application/json");
        });
        // Started once the route is in place, so no request can come in before it.
        server_.Start();
    }
    std::string Url() const { return server_.Url(kPath); }

  private:
    std::mutex mutex_;
    std::vector<Reply> replies_;
    size_t served_ = 0;
    lattix_test::LoopbackServer server_;  // last: it stops before what its handler uses goes
};

// The default is true, so a false read later on can only mean that the defaults were replaced.
AppConfigItem OnByDefault() {
    return {"restoreInterstitial", AppConfigValueType::Bool, "true"};
}

// A world whose manager downloads from its own server (or from `url` when one is given). The
// manager is set up on an inactive object, as the scene does, then activated.
struct ConfigRun {
    explicit ConfigRun(std::vector<Reply> replies,
                       std::vector<AppConfigItem> defaults = {OnByDefault()}, std::string url = "")
        : server(std::move(replies)) {
        // Without this poll at the start of each frame, finished requests would not be handed to
        // the manager.
        world.onFrameStart.Subscribe([] { platform::HttpClient::Instance().Poll(); });
        platform::GameObject* go = world.CreateGameObject("AppConfigManager");
        // While the object is inactive the manager does not start, which leaves time to set the
        // address and the defaults and to subscribe before its first request.
        go->SetActive(false);
        manager = go->AddComponent<AppConfigManager>();
        manager->configUrl = url.empty() ? server.Url() : url;
        manager->defaultConfigItems = std::move(defaults);
        manager->ConfigDownloaded.Subscribe([this] { ++downloadedEvents; });
        go->SetActive(true);
    }
    bool RunUntil(const std::function<bool()>& predicate) {
        return adstest::RunUntil(driver, predicate);
    }
    bool RunUntilDownloaded() {
        return RunUntil([] { return AppConfigManager::IsConfigDownloaded(); });
    }

    // Declared first and so destroyed last: the server is still there while the world and its
    // manager go.
    ConfigServer server;
    adstest::LogRecorder logs;
    platform::World world;
    platform::HeadlessDriver driver{world};
    AppConfigManager* manager = nullptr;
    int downloadedEvents = 0;
};

TEST(AppConfigManager, OfflineStartAnswersFromTheDefaultsAndRetriesEveryFiveSeconds) {
    // A port nobody listens on makes the connection fail at once, with no status to report.
    const std::string refused =
        "http://127.0.0.1:" + std::to_string(lattix_test::ClosedPort()) + kPath;
    // The server of this run is not asked. The defaults are text that is converted by declared
    // type: " 3" with its leading space reads as 3, and "TRUE" counts as true.
    ConfigRun run({{}},
                  {OnByDefault(),
                   {"lives", AppConfigValueType::Integer, " 3"},
                   {"speed", AppConfigValueType::Float, "1.5"},
                   {"title", AppConfigValueType::String, "Moss"},
                   {"loud", AppConfigValueType::Bool, "TRUE"}},
                  refused);
    // Waiting for the third attempt guarantees two errors that are each followed by another
    // attempt, which the loop below needs.
    ASSERT_TRUE(run.RunUntil([&] { return run.logs.Count("Downloading app config...") >= 3; }));

    const auto attempts = run.logs.Times("Downloading app config...");
    const auto errors = run.logs.StartingWith(kErrorLine);
    ASSERT_GE(errors.size(), 2u);
    for (size_t i = 0; i < 2; ++i) {
        EXPECT_EQ(errors[i].level, platform::LogLevel::Error);
        EXPECT_GT(errors[i].text.size(), std::string(kErrorLine).size());  // the transport's text
        // The five seconds run from the error, not from the request before it. The tolerance is
        // 0.025 s, a frame and a half at 60 frames per second.
        EXPECT_NEAR(attempts[i + 1] - errors[i].gameTime, 5.0, 1.5 / 60);
    }
    EXPECT_FALSE(AppConfigManager::IsConfigDownloaded());
    EXPECT_EQ(run.downloadedEvents, 0);
    EXPECT_TRUE(AppConfigManager::GetBool("restoreInterstitial"));
    EXPECT_TRUE(AppConfigManager::GetBool("loud"));
    EXPECT_EQ(AppConfigManager::GetInteger("lives"), 3);
    EXPECT_EQ(AppConfigManager::GetFloat("speed"), 1.5f);
    EXPECT_EQ(AppConfigManager::GetString("title"), "Moss");
    // No conversion between types; an absent key reads as nothing.
    EXPECT_EQ(AppConfigManager::GetInteger("speed"), 0);
    EXPECT_EQ(AppConfigManager::GetFloat("lives"), 0.f);
    EXPECT_FALSE(AppConfigManager::GetString("lives").has_value());
    EXPECT_FALSE(AppConfigManager::GetBool("missing"));
}

TEST(AppConfigManager, AnErrorStatusIsRetriedUntilTheFileArrives) {
    // An error status counts as a failed download, like a refused connection: its body is not
    // parsed, and the second request gets the file.
    ConfigRun run({{503, "busy"}, {200, R"({"dict":{"restoreInterstitial":false}})"}});
    ASSERT_TRUE(run.RunUntilDownloaded());
    EXPECT_EQ(run.logs.Count(kErrorLine), 1);
    EXPECT_EQ(run.logs.Count("Downloading app config..."), 2);
    EXPECT_EQ(run.logs.Count("Parsing app config..."), 1);
    EXPECT_EQ(run.logs.Count("App config ready"), 1);
    // The event fires once for the run, not once per attempt.
    EXPECT_EQ(run.downloadedEvents, 1);
    EXPECT_FALSE(AppConfigManager::GetBool("restoreInterstitial"));
}

TEST(AppConfigManager, DownloadedFileReplacesTheDefaultsWithValuesTypedByTheirJsonForm) {
    using Quillon::Common::AppConfigList;
    using Quillon::Common::AppConfigMap;
    struct Case {
        const char* body;
        std::function<bool()> holds;
    };
    // The table is replaced as a whole, not merged: with an empty dict the default is gone and
    // GetBool falls back to false. The string "true" is not a bool. A downloaded 2.5 answers
    // neither GetInteger nor GetFloat, unlike a default declared as Float.
    const Case cases[] = {
        {R"({"dict":{}})", [] { return !AppConfigManager::GetBool("restoreInterstitial"); }},
        {R"({"dict":{"restoreInterstitial":"true"}})",
         [] { return !AppConfigManager::GetBool("restoreInterstitial"); }},
        {R"({"dict":{"restoreInterstitial":true}})",
         [] { return AppConfigManager::GetBool("restoreInterstitial"); }},
        {R"({"dict":{"n":2}})", [] { return AppConfigManager::GetInteger("n") == 2; }},
        {R"({"dict":{"n":2.5}})", [] { return AppConfigManager::GetInteger("n") == 0; }},
        {R"({"dict":{"n":2.5}})", [] { return AppConfigManager::GetFloat("n") == 0.f; }},
        {R"({"dict":{"s":"moss","list":[1,"a"],"map":{"k":true}}})",
         [] {
             // Lists and maps have no getter here, so they are read from the table itself. Nested
             // values are typed by the same rule: "k" is a bool.
             const auto& dict = AppConfigManager::Config().dict;
             return AppConfigManager::GetString("s") == "moss" &&
                    dict.at("list").As<AppConfigList>()->size() == 2 &&
                    *dict.at("map").As<AppConfigMap>()->at("k").As<bool>();
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.body);
        // A new server, world and manager in every pass, so no value carries over. The check below
        // runs while this manager still exists.
        ConfigRun run({{200, c.body}});
        ASSERT_TRUE(run.RunUntilDownloaded());
        EXPECT_EQ(run.downloadedEvents, 1);
        EXPECT_TRUE(c.holds());
    }
}

TEST(AppConfigManager, ABodyThatIsNotADictObjectKeepsTheTableInUse) {
    // Well formed, but nested 40000 levels deep. If it were accepted, the flag would turn false.
    const std::string deep = R"({"dict":{"restoreInterstitial":false,"x":)" +
                             std::string(40000, '[') + std::string(40000, ']') + "}}";
    // The string alone fills the permitted size, so the whole body is over the limit.
    const std::string huge = R"({"dict":{"restoreInterstitial":false,"x":")" +
                             std::string(AppConfig::kMaxBodyBytes, 'x') + "\"}}";
    // The other bodies are not JSON, an array at the top, a dict that is an array, an object
    // without "dict", and a text that lacks its last brace.
    for (const std::string& body :
         {std::string("<html>busy</html>"), std::string("[1,2]"), std::string(R"({"dict":[1]})"),
          std::string(R"({"other":{}})"), std::string(R"({"dict":{"restoreInterstitial":false})"),
          deep, huge}) {
        // Cut to 60 characters, so the long bodies do not flood a failure message.
        SCOPED_TRACE(body.substr(0, 60));
        ConfigRun run({{200, body}});
        ASSERT_TRUE(run.RunUntil([&] {
            return run.logs.Count("[AppConfigManager] The app config is not a JSON object") == 1;
        }));
        // Longer than the five-second retry delay. The count of one below shows that a body which
        // arrived but cannot be used is not requested again.
        run.driver.RunSeconds(6);
        EXPECT_EQ(run.logs.Count("Downloading app config..."), 1);
        EXPECT_FALSE(AppConfigManager::IsConfigDownloaded());
        EXPECT_TRUE(AppConfigManager::GetBool("restoreInterstitial"));
    }
}

}  // namespace
