#pragma once
// An on-screen back button: it fades in when the user leaves the home screen and out when they
// return to it. Only its opacity changes; it keeps taking clicks while faded out.
#include <string>

#include "common/presentation/UIComponent.h"
#include "platform/engine/Event.h"
#include "platform/engine/Ref.h"

namespace Quillon::Common {

class ScreenManager;

class ScreenBackButton : public UIComponent {
  public:
    float fadeDuration = 0.5f;

    void Start() override;
    void OnDestroy() override;

  private:
    void OnSwitchingScreens(const std::string& fromScreenId, const std::string& toScreenId);
    void Fade(float from, float to);

    platform::Ref<ScreenManager> manager_;
    platform::EventToken switchToken_ = 0;
};

}  // namespace Quillon::Common
