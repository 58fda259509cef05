/*
 * Runs two endless routines once the configuration is in: one calls Refresh to show or hide the
 * icon, the other moves on to the next app while it is showing. Both share appInfos and index. The
 * scale doubles as the visibility state that IsShowing reads, so hiding leaves the object active.
 */
#include "sdk/promotion/PromotionAppIcon.h"

#include "common/presentation/UIAnimation.h"
#include "platform/engine/GameObject.h"
#include "sdk/manager/SdkManager.h"
#include "sdk/promotion/AppLink.h"

namespace Quillon::Sdk {
namespace {
constexpr float kPulseFactor = 1.1f;
}

void PromotionAppIcon::Awake() {
    SetScale(0);
}

void PromotionAppIcon::Start() {
    StartCoroutine(CheckRoutine());
}

void PromotionAppIcon::OnDisable() {
    iconBinding_.Unbind();
}

platform::Routine PromotionAppIcon::CheckRoutine() {
    while (SdkManager::Instance() == nullptr || !SdkManager::Instance()->configDownloaded()) {
        co_await platform::WaitForSeconds(kConfigPollSeconds);
    }
    // Started once, outside the loop, so that a single routine changes the apps.
    StartCoroutine(ChangeRoutine());
    while (true) {
        Refresh();
        co_await platform::WaitForSeconds(kRefreshSeconds);
    }
}

void PromotionAppIcon::Refresh() {
    SdkManager* manager = SdkManager::Instance();
    const SdkConfig* config = manager ? manager->config() : nullptr;
    if (config == nullptr) return;
    // The list is replaced on each pass and may have shrunk below index, so Show and OpenAppLink
    // check the range before using it.
    appInfos = config->CurrentPlatformPromoteAppInfos();
    if (config->promotionEnabled && manager->OpenDays() >= enableDay) {
        Show();
    } else {
        Hide();
    }
}

void PromotionAppIcon::Show() {
    if (index < 0 || index >= static_cast<int>(appInfos.size())) return;
    SetScale(static_cast<float>(scale));
    ShowApp(appInfos[index]);
}

void PromotionAppIcon::Hide() {
    StopPulse();
    SetScale(0);
}

bool PromotionAppIcon::IsShowing() const {
    return transform().localScale().x != 0;
}

platform::Routine PromotionAppIcon::ChangeRoutine() {
    while (true) {
        co_await platform::WaitForSeconds(refreshTime);
        if (IsShowing()) ChangeToNextApp();
        co_await platform::NextFrame();
    }
}

void PromotionAppIcon::ChangeToNextApp() {
    const int previous = index;
    // With 3 apps index runs 0, 1, 2, 0; an empty list resets it to 0.
    index = index + 1 < static_cast<int>(appInfos.size()) ? index + 1 : 0;
    // A lone app gets the effect once: changeAppCount is 0 on the first change, and later ones
    // stop here.
    if (appInfos.empty() || (index == previous && changeAppCount > 0)) return;
    ++changeAppCount;
    ShowApp(appInfos[index]);
    // Must come before the new pulse starts, since it stops and clears whatever pulse_ holds.
    StopPulse();
    pulse_ = StartCoroutine(PulseRoutine());
    StartCoroutine(ParticleRoutine());
}

void PromotionAppIcon::ShowApp(const std::shared_ptr<AppInfo>& app) {
    iconBinding_.Bind(icon.get(), app);
}

platform::Routine PromotionAppIcon::PulseRoutine() {
    // With scale 1 and animDuration 0.2 the icon grows to 1.1 in 0.1 s and shrinks back in another
    // 0.1 s.
    const float rest = static_cast<float>(scale);
    const float half = animDuration * 0.5f;
    ScaleBoth(rest, rest * kPulseFactor, half);
    co_await platform::WaitForSeconds(half);
    ScaleBoth(rest * kPulseFactor, rest, half);
    co_await platform::WaitForSeconds(half);
    // Forgets the finished routine, so that StopPulse does not stop it again.
    pulse_ = {};
}

void PromotionAppIcon::ScaleBoth(float from, float to, float duration) {
    Common::UIAnimation::ScaleX(transform(), from, to, duration)->Play();
    Common::UIAnimation::ScaleY(transform(), from, to, duration)->Play();
}

void PromotionAppIcon::StopPulse() {
    if (pulse_) StopCoroutine(pulse_);
    pulse_ = {};
    // The scale animations are objects of their own, so they are stopped apart from the routine
    // that started them.
    for (auto type : {Common::UIAnimation::Type::ScaleX, Common::UIAnimation::Type::ScaleY}) {
        if (auto* anim = Common::UIAnimation::GetAnimation(gameObject(), type)) anim->Stop();
    }
}

platform::Routine PromotionAppIcon::ParticleRoutine() {
    if (!particle) co_return;
    particle->Play();
    co_await platform::WaitForSeconds(particleDuration);
    // Checked again, as the particle system may be destroyed during the wait.
    if (!particle) co_return;
    particle->Stop(true);
}

void PromotionAppIcon::OpenAppLink() {
    const bool valid = index >= 0 && index < static_cast<int>(appInfos.size());
    AppLink::Open(valid ? appInfos[index].get() : nullptr, kLocation);
}

void PromotionAppIcon::SetScale(float value) {
    transform().SetLocalScale({value, value, 1});
}

}  // namespace Quillon::Sdk
