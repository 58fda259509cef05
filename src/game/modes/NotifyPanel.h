#pragma once
#include <string>

#include "common/framework/SingletonComponent.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/Text.h"

// A strip that shows a one-line message for a moment. It sits on the panel it shows and hides,
// so the scene builds it active (to register) and then puts it away.
class NotifyPanel : public Quillon::Common::SingletonComponent<NotifyPanel> {
  public:
    platform::Ref<platform::UI::Image> background;
    platform::Ref<platform::UI::Text> notifyText;
    float hideAfterSeconds = 1.5f;

    // Each call hides the panel on its own time, so an earlier call still waiting can cut a later
    // notice short.
    void Show(const std::string& text);
    // For `seconds` instead of hideAfterSeconds.
    void Show(const std::string& text, float seconds);
    void ShowAdsIsLoading();

  private:
    platform::Routine HideLater(float seconds);
};
