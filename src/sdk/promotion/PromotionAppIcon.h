#pragma once
// The rotating icon of a promoted app on the home screen. Once the SDK configuration has arrived
// it re-reads the promoted apps every 3 s and shows itself when promotion is on and the game has
// been in use for enableDay days; while showing it moves to the next app every refreshTime
// seconds with a short pulse and a particle burst. Hidden means scale 0. The layout binds its
// button to OpenAppLink().
#include <memory>

#include "common/framework/ComponentBase.h"
#include "platform/engine/ParticleSystem.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"
#include "platform/engine/ui/Image.h"
#include "sdk/manager/SdkConfig.h"
#include "sdk/promotion/AppIconBinding.h"

namespace Quillon::Sdk {

class PromotionAppIcon : public Common::ComponentBase {
  public:
    static constexpr const char* kLocation = "promotion_app_icon";
    static constexpr float kConfigPollSeconds = 1;
    static constexpr float kRefreshSeconds = 3;

    platform::Ref<platform::UI::Image> icon;
    platform::Ref<platform::ParticleSystem> particle;
    AppInfoList appInfos;
    float animDuration = 0.2f;
    float particleDuration = 2;
    float refreshTime = 10;
    int enableDay = 3;
    int scale = 1;
    int index = 0;
    int changeAppCount = 0;

    void Show();
    void Hide();
    bool IsShowing() const;
    void ChangeToNextApp();
    void OpenAppLink();

    void Awake() override;
    void Start() override;
    void OnDisable() override;

  private:
    platform::Routine CheckRoutine();
    platform::Routine ChangeRoutine();
    platform::Routine PulseRoutine();
    platform::Routine ParticleRoutine();
    void Refresh();
    void ScaleBoth(float from, float to, float duration);
    void StopPulse();
    void SetScale(float value);
    void ShowApp(const std::shared_ptr<AppInfo>& app);

    AppIconBinding iconBinding_;
    platform::RoutineHandle pulse_;
};

}  // namespace Quillon::Sdk
