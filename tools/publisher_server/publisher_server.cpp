// A publisher server for development, on 127.0.0.1 only: the SDK configuration with five apps,
// the remote app configuration, the EEA check, app icons drawn here, and plain pages for the
// links they carry.
//   publisher_server PORT [--eea true|false|broken]    (0 picks a free port; --eea defaults to
//                                                        false)
// The EEA reply can also be switched while it runs: GET /control/eea?value=true|false|broken.
// docs/settings.md lists the --set lines that point the game at it; the server prints them too.
#include <httplib.h>
#include <stb/stb_image_write.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace {

// At start the icons are drawn into memory and the port is bound; only then are the routes
// installed, because the configuration they serve carries links with the real port number. The app
// table feeds both the configuration and the icons, which are matched to it by position. The EEA
// reply is the one value that changes while the server runs: the control route stores it and the
// consent route reads it. It is atomic because httplib answers requests on several threads.
enum class EeaReply { InEea, NotInEea, Broken };

// The packageId ties an app's parts together: it names the icon file and ends both store links.
// The colour and glyph serve only to draw the icon and aren't sent.
struct App {
    const char* name;
    const char* packageId;
    const char* description;
    const char* status;
    int bannerStyle;
    int sortIndex;
    bool promote;
    bool android;  // has a page in the Android store
    // Written as 0xRRGGBB; IconPixels shifts the channels out of it.
    uint32_t color;
    int glyph;  // 0 circle, 1 diamond, 2 ring, 3 triangle, 4 bars
};

// This game itself, one app without an Android page, and two promoted ones among the rest.
constexpr App kApps[] = {
    {"Lattix", "com.quillon.lattix", "Place blocks, clear lines", "Installed", 0, 0, true, true,
     0x3D8BFF, 4},
    {"Gem Garden", "com.quillon.gemgarden", "Match gems in a blooming garden", "New", 1, 1, true,
     true, 0x45D66A, 1},
    {"Tile Tide", "com.quillon.tiletide", "Slide tiles before the tide comes in", "Hot", 2, 2,
     false, true, 0x22D3E6, 2},
    {"Orbit Knots", "com.quillon.orbitknots", "Untangle the planets' orbits", "Download", 0, 3,
     true, true, 0xA45CFF, 0},
    {"Word Lanterns", "com.quillon.wordlanterns", "Light the night with words", "New", 1, 4, true,
     false, 0xFFB22E, 3},
};

std::string Base(int port) {
    return "http://127.0.0.1:" + std::to_string(port);
}

// The port must be the one really bound, not the 0 that asks for a free one, since the icon,
// store, privacy and terms links are built from it.
nlohmann::json SdkConfig(int port) {
    const std::string base = Base(port);
    nlohmann::json apps = nlohmann::json::array();
    for (const App& app : kApps) {
        nlohmann::json entry = {
            {"name", app.name},
            {"description", app.description},
            {"iconUrl", base + "/icons/" + app.packageId + ".png"},
            {"packageId", app.packageId},
            {"status", app.status},
            {"bannerStyle", app.bannerStyle},
            {"appStoreUrl", base + "/app/" + app.packageId},
            {"sortIndex", app.sortIndex},
            {"promoteIcon", app.promote},
        };
        // An app without an Android page still has the key, with an empty string, so all entries
        // have the same shape.
        entry["gplayUrl"] =
            app.android ? base + "/store/apps/details?id=" + app.packageId : std::string();
        apps.push_back(std::move(entry));
    }
    return {{"privacyPage", base + "/privacy.html"},
            {"termsPage", base + "/terms.html"},
            {"supportEmail", "support@quillon-games.example"},
            {"promotionEnabled", true},
            {"appInfos", std::move(apps)}};
}

// Coverage of a pixel by a shape given as a signed distance (negative inside), one pixel soft.
float Cover(float distance) {
    // A pixel centre right on the edge counts half; from half a pixel inside it is full, and from
    // half a pixel outside it is 0.
    return std::clamp(0.5f - distance, 0.f, 1.f);
}

// Measures from a box smaller by the radius, then takes the radius off again, which rounds the
// corners. With half 10 and radius 2, the point (10, 0) gives qx = 2 and qy = -8, so 2 + 0 - 2 =
// 0: on the edge. The min term only counts inside the smaller box, where the centre gives -8 - 2 =
// -10.
float RoundedBox(float x, float y, float half, float radius) {
    const float qx = std::abs(x) - half + radius, qy = std::abs(y) - half + radius;
    const float outside = std::hypot(std::max(qx, 0.f), std::max(qy, 0.f));
    return outside + std::min(std::max(qx, qy), 0.f) - radius;
}

// Takes a point relative to the icon's centre and returns a signed distance in pixels, as Cover
// expects. All sizes are fractions of the side s, so a glyph keeps its proportions at any icon
// size. A number without a case of its own draws the bars.
float Glyph(int glyph, float x, float y, float s) {
    switch (glyph) {
        case 0:
            return std::hypot(x, y) - 0.26f * s;
        case 1:
            // 0.7071 is 1 / sqrt(2), which turns the sum of the two offsets into the distance from
            // a slanted edge.
            return (std::abs(x) + std::abs(y)) * 0.7071f - 0.22f * s;
        case 2:
            // The distance from a circle of radius 0.22 s, less half the line's thickness: the
            // ring runs from 0.15 s to 0.29 s.
            return std::abs(std::hypot(x, y) - 0.22f * s) - 0.07f * s;
        case 3: {
            const float k = std::sqrt(3.f);
            const float ty = -y - 0.08f * s;  // image rows grow downwards
            // The largest of the edge distances, so a point is inside only when it is inside every
            // edge. Taking x without its sign lets one term serve both slanted sides.
            return std::max(std::abs(x) * k * 0.5f + ty * 0.5f, -ty) - 0.14f * s;
        }
        default: {
            // Bars 0.1 s wide repeat every 0.2 s. Adding 10 s, which is 50 whole periods, leaves
            // the pattern in place but keeps fmod's argument positive; left of the centre it would
            // otherwise return negative remainders. The max below then cuts the bars to a rounded
            // box.
            const float bar = std::abs(std::fmod(x + 10 * s, 0.2f * s) - 0.1f * s) - 0.05f * s;
            return std::max(bar, RoundedBox(x, y, 0.28f * s, 0.04f * s));
        }
    }
}

// A rounded square in the app's colour, lighter at the top, with a white glyph.
std::vector<uint8_t> IconPixels(const App& app, int size) {
    std::vector<uint8_t> rgba(static_cast<size_t>(size) * size * 4);
    const float s = static_cast<float>(size);
    const float r = static_cast<float>((app.color >> 16) & 0xFF),
                g = static_cast<float>((app.color >> 8) & 0xFF),
                b = static_cast<float>(app.color & 0xFF);
    for (int py = 0; py < size; ++py) {
        for (int px = 0; px < size; ++px) {
            // Samples at pixel centres, so the shape is symmetrical: at 256 the first column is
            // -127.5 and the last 127.5.
            const float x = static_cast<float>(px) + 0.5f - s / 2,
                        y = static_cast<float>(py) + 0.5f - s / 2;
            const float box = Cover(RoundedBox(x, y, s * 0.47f, s * 0.2f));
            const float glyph = Cover(Glyph(app.glyph, x, y, s));
            // Falls from 1.25 in the top row to about 0.8 at the bottom. As it can exceed 1, each
            // channel is capped at 255 before the glyph mixes it towards white.
            const float light = 1.25f - 0.45f * static_cast<float>(py) / s;
            uint8_t* p = &rgba[(static_cast<size_t>(py) * size + px) * 4];
            const float channels[3] = {r, g, b};
            for (int c = 0; c < 3; ++c) {
                const float base = std::min(255.f, channels[c] * light);
                p[c] = static_cast<uint8_t>(base + (255 - base) * glyph);
            }
            // Only alpha fades at the border; the colour keeps its full value there, so the soft
            // edge gets no dark rim.
            p[3] = static_cast<uint8_t>(255 * box);
        }
    }
    return rgba;
}

// The encoder may call back with pieces of the file, so the callback appends. It captures nothing,
// because stb takes a plain function pointer, and gets the string through the context argument.
std::string Png(const App& app) {
    constexpr int kSize = 256;
    const std::vector<uint8_t> pixels = IconPixels(app, kSize);
    std::string bytes;
    stbi_write_png_to_func(
        [](void* context, void* data, int size) {
            static_cast<std::string*>(context)->append(static_cast<const char*>(data), size);
        },
        &bytes, kSize, kSize, 4, pixels.data(), kSize * 4);
    return bytes;
}

std::string Page(const std::string& title, const std::string& text) {
    return "<!doctype html><title>" + title + "</title><h1>" + title + "</h1><p>" + text + "</p>";
}

// Shared by the command line and the control route, so both take the same three words. Any other
// text returns false and leaves out as it was.
bool ParseEea(const std::string& text, EeaReply& out) {
    if (text == "true")
        out = EeaReply::InEea;
    else if (text == "false")
        out = EeaReply::NotInEea;
    else if (text == "broken")
        out = EeaReply::Broken;
    else
        return false;
    return true;
}

// The handlers keep references to eea and icons, so both must outlive the server; the port is
// copied. The icons must be in the order of kApps.
void Install(httplib::Server& server, int port, std::atomic<EeaReply>& eea,
             const std::vector<std::string>& icons) {
    server.Get("/apps/config.json", [port](const httplib::Request&, httplib::Response& res) {
        res.set_content(SdkConfig(port).dump(2), "application/json");
    });
    // Any name: the game's default address names its own file.
    server.Get(R"(/apps/configs/[A-Za-z0-9_.-]+\.json)", [](const httplib::Request&,
                                                            httplib::Response& res) {
        res.set_content(R"({"dict": {"restoreInterstitial": false}})", "application/json");
    });
    server.Get("/getconfig/pubvendors", [&eea](const httplib::Request&, httplib::Response& res) {
        switch (eea.load()) {
            case EeaReply::InEea:
                res.set_content(R"({"is_request_in_eea_or_unknown": true})", "application/json");
                break;
            case EeaReply::NotInEea:
                res.set_content(R"({"is_request_in_eea_or_unknown": false})", "application/json");
                break;
            case EeaReply::Broken:
                // The request itself still succeeds; it is the body that is not JSON.
                res.set_content("<html>not the reply you expect", "text/html");
                break;
        }
    });
    server.Get("/control/eea", [&eea](const httplib::Request& req, httplib::Response& res) {
        // Has no value until ParseEea succeeds, so it must not be read on the error path.
        EeaReply reply;
        if (!ParseEea(req.get_param_value("value"), reply)) {
            res.status = 400;
            res.set_content("value must be true, false or broken\n", "text/plain");
            return;
        }
        eea = reply;
        res.set_content("ok\n", "text/plain");
    });
    server.Get(R"(/icons/([A-Za-z0-9_.]+)\.png)",
               [&icons](const httplib::Request& req, httplib::Response& res) {
                   for (size_t i = 0; i < std::size(kApps); ++i) {
                       // The first group is the name without its ending:
                       // /icons/com.quillon.gemgarden.png matches com.quillon.gemgarden, at index
                       // 1 of both the table and the icons.
                       if (req.matches[1] == kApps[i].packageId) {
                           res.set_content(icons[i], "image/png");
                           return;
                       }
                   }
                   res.status = 404;
               });
    server.Get("/store/apps/details", [](const httplib::Request& req, httplib::Response& res) {
        res.set_content(Page("Store", "The store page of " + req.get_param_value("id") + "."),
                        "text/html");
    });
    server.Get(R"(/app/([A-Za-z0-9_.]+))", [](const httplib::Request& req, httplib::Response& res) {
        res.set_content(Page("App store", "The page of " + std::string(req.matches[1]) + "."),
                        "text/html");
    });
    server.Get("/privacy.html", [](const httplib::Request&, httplib::Response& res) {
        res.set_content(Page("Privacy Policy", "A privacy policy for development."), "text/html");
    });
    server.Get("/terms.html", [](const httplib::Request&, httplib::Response& res) {
        res.set_content(Page("Terms of Use", "Terms of use for development."), "text/html");
    });
}

int Usage() {
    std::fprintf(stderr, "usage: publisher_server PORT [--eea true|false|broken]\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    // Three arguments would mean --eea without its value, so only the bare port or the full pair
    // is taken.
    if (argc != 2 && argc != 4) return Usage();
    char* end = nullptr;
    const long port = std::strtol(argv[1], &end, 10);
    // Something left after the digits, as in "80x", is refused rather than read as 80.
    if (*end != '\0' || port < 0 || port > 65535) return Usage();
    EeaReply initial = EeaReply::NotInEea;
    if (argc == 4 && (std::string(argv[2]) != "--eea" || !ParseEea(argv[3], initial)))
        return Usage();
    std::atomic<EeaReply> eea{initial};

    std::vector<std::string> icons;
    // Drawn once, before any request can come in; afterwards the handlers only read them.
    for (const App& app : kApps) icons.push_back(Png(app));
    httplib::Server server;
    // The two calls report differently: one returns the port the system chose, the other only
    // whether it worked. Both are brought to a port number, negative on failure.
    const int bound = port == 0 ? server.bind_to_any_port("127.0.0.1")
                                : (server.bind_to_port("127.0.0.1", static_cast<int>(port))
                                       ? static_cast<int>(port)
                                       : -1);
    if (bound < 0) {
        std::fprintf(stderr, "publisher_server: cannot listen on 127.0.0.1:%ld\n", port);
        return 1;
    }
    Install(server, bound, eea, icons);
    const std::string base = Base(bound);
    std::printf(
        "publisher_server: listening on %s\n  --set sdk.config_url=%s/apps/config.json\n"
        "  --set consent.eea_url=%s/getconfig/pubvendors\n"
        "  --set app_config.url=%s/apps/configs/lattix.json\n",
        base.c_str(), base.c_str(), base.c_str(), base.c_str());
    // The next call blocks while the server runs, so without the flush a reader on a pipe might
    // not see the address until the end.
    std::fflush(stdout);
    return server.listen_after_bind() ? 0 : 1;
}
