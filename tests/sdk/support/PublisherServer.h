#pragma once
// The publisher's endpoints on 127.0.0.1 for the SDK tests: the SDK configuration, the EEA check
// and the app icons. Every reply can be changed while the server runs; each path counts its
// requests.
#include <httplib.h>

#include <map>
#include <mutex>
#include <nlohmann/json.hpp>
#include <string>

#include "platform/engine/Image.h"
#include "platform/services/LoopbackServers.h"
#include "platform/services/TestSupport.h"

namespace sdktest {

struct Reply {
    int status = 200;
    std::string body;
    std::string contentType = "application/json";
};

// One app of the configuration; `gplay` false leaves out the Android store address.
inline nlohmann::json App(const std::string& packageId, int sortIndex, bool promote,
                          bool gplay = true) {
    nlohmann::json app = {{"name", "Game " + packageId},
                          {"description", "About " + packageId},
                          {"iconUrl", ""},
                          {"packageId", packageId},
                          {"status", "New"},
                          {"bannerStyle", sortIndex % 3},
                          {"appStoreUrl", "https://127.0.0.1/ios/" + packageId},
                          {"sortIndex", sortIndex},
                          {"promoteIcon", promote}};
    if (gplay) app["gplayUrl"] = "https://127.0.0.1/store/apps/details?id=" + packageId;
    return app;
}

// `apps` {} is the empty list.
inline nlohmann::json Config(nlohmann::json apps, bool promotionEnabled = true) {
    if (apps.is_null()) apps = nlohmann::json::array();
    return {{"privacyPage", "https://127.0.0.1/privacy"},
            {"termsPage", "https://127.0.0.1/terms"},
            {"supportEmail", "support@quillon-games.example"},
            {"promotionEnabled", promotionEnabled},
            {"appInfos", std::move(apps)}};
}

inline std::string IconPng(uint8_t red) {
    platform::Image image(4, 4);
    for (size_t i = 0; i < image.rgba.size(); i += 4) {
        image.rgba[i] = red;
        image.rgba[i + 3] = 255;
    }
    return lattix_test::EncodePng(image);
}

class PublisherServer {
  public:
    PublisherServer() {
        // One request per connection: the game's client keeps connections for reuse, which
        // would hold the server's stop for its keep-alive time.
        server_.routes().set_keep_alive_max_count(1);
        auto serve = [this](const httplib::Request& request, httplib::Response& response) {
            const Reply reply = Take(request.path);
            response.status = reply.status;
            response.set_content(reply.body, reply.contentType.c_str());
        };
        server_.routes().Get("/apps/config.json", serve);
        server_.routes().Get("/getconfig/pubvendors", serve);
        server_.routes().Get(R"(/icons/.*)", serve);
        server_.Start();
    }

    void Set(const std::string& path, Reply reply) {
        std::lock_guard lock(mutex_);
        replies_[path] = std::move(reply);
    }
    void SetConfig(const nlohmann::json& config) { Set("/apps/config.json", {200, config.dump()}); }
    void SetEea(const std::string& body, int status = 200) {
        Set("/getconfig/pubvendors", {status, body});
    }
    // Served at /icons/<name>.png.
    void SetIcon(const std::string& name, Reply reply) { Set("/icons/" + name + ".png", reply); }

    int Requests(const std::string& path) {
        std::lock_guard lock(mutex_);
        return counts_[path];
    }
    std::string Url(const std::string& path) const { return server_.Url(path); }

  private:
    Reply Take(const std::string& path) {
        std::lock_guard lock(mutex_);
        ++counts_[path];
        const auto found = replies_.find(path);
        return found != replies_.end() ? found->second : Reply{404, "not here", "text/plain"};
    }

    std::mutex mutex_;
    std::map<std::string, Reply> replies_;
    std::map<std::string, int> counts_;
    // Last, so that it stops before what its handlers use goes: transfers run on their own
    // thread and may still reach it while the test ends.
    lattix_test::LoopbackServer server_;
};

}  // namespace sdktest
