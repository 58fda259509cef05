/*
 * Gates app events behind an initialisation step and writes those that pass to the shared event
 * file under the sink "social". Init has to complete first: until then activations and events are
 * logged as warnings and dropped, not kept for later.
 */
#include "platform/sdks/SocialSdk.h"

#include <memory>
#include <nlohmann/json.hpp>

#include "platform/engine/World.h"
#include "platform/sdks/AnalyticsEventFile.h"
#include "platform/services/Log.h"

namespace platform {

SocialSdk& SocialSdk::Instance() {
    static SocialSdk sdk;
    return sdk;
}

void SocialSdk::Init(std::function<void()> onInitComplete,
                     std::function<void(bool)> /*onHideGame*/) {
    World* world = World::Current();
    // With no world there is no frame to wait for, so the callback runs before Init returns;
    // otherwise it runs at the next frame start.
    if (world == nullptr) {
        CompleteInit(onInitComplete);
        return;
    }
    // Subscribe returns the token only after the handler has been built, so the handler reads it
    // through this shared value.
    auto token = std::make_shared<EventToken>(0);
    *token = world->onFrameStart.Subscribe([this, world, token, done = std::move(onInitComplete)] {
        // Removes the handler on its first run, so that initialisation completes once and not at
        // every frame.
        world->onFrameStart.Unsubscribe(*token);
        CompleteInit(done);
    });
}

void SocialSdk::CompleteInit(const std::function<void()>& onInitComplete) {
    initialized_ = true;
    Log::Info("[SocialSdk] Initialised");
    if (onInitComplete) onInitComplete();
}

void SocialSdk::ActivateApp() {
    if (!initialized_) {
        Log::Warning("[SocialSdk] App activation before initialisation is ignored");
        return;
    }
    Log::Info("[SocialSdk] App activated");
    AnalyticsEventFile::Append("social", "activate_app", nlohmann::ordered_json::object());
}

void SocialSdk::LogAppEvent(const std::string& name, std::optional<float> valueToSum,
                            const Parameters& parameters) {
    if (!initialized_) {
        Log::Warning("[SocialSdk] App event \"" + name + "\" before initialisation is ignored");
        return;
    }
    Log::Info("[SocialSdk] App event " + name);
    nlohmann::ordered_json params = nlohmann::ordered_json::object();
    for (const auto& [key, value] : parameters) params[key] = value;
    std::optional<double> sum;
    // Widening keeps the float's exact value: 0.1f becomes about 0.100000001, not 0.1.
    if (valueToSum) sum = *valueToSum;
    AnalyticsEventFile::Append("social", name, params, sum);
}

void SocialSdk::SetAdvertiserTrackingEnabled(bool enabled) {
    trackingEnabled_ = enabled;
    Log::Info(std::string("[SocialSdk] Advertiser tracking ") + (enabled ? "enabled" : "disabled"));
}

void SocialSdk::Reset() {
    initialized_ = false;
    // Goes back to "never set", which is distinct from tracking being disabled.
    trackingEnabled_.reset();
}

}  // namespace platform
