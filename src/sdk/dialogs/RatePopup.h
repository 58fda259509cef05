#pragma once
// One to five stars for the game. Five lead to the store's rating dialog, fewer to the support
// mail form. The layout binds the stars to Rate(1) … Rate(5) and the yes button to
// SubmitRating().
#include <vector>

#include "common/framework/Popup.h"
#include "platform/engine/Ref.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Text.h"

namespace Quillon::Sdk {

class RatePopup : public Common::Popup {
  public:
    static constexpr const char* kRateScoreKey = "qsdk_rate_score";

    platform::Ref<platform::UI::Text> title;
    // One per rating value; the first child of each is its filled star.
    std::vector<platform::Ref<platform::UI::Button>> stars;
    platform::Ref<platform::UI::Button> yesButton;
    platform::Ref<platform::UI::Button> noButton;

    // 0 while not rated. A star tapped counts at once, although only SubmitRating() stores it.
    int rateScore() const { return rateScore_; }
    bool HasRated() const { return rateScore_ != 0; }

    // Values outside 1 to 5 are ignored.
    void Rate(int value);
    void SubmitRating();

    void Awake() override;
    void OnEnable() override;

  private:
    void ShowStars(int value);

    int rateScore_ = 0;
};

}  // namespace Quillon::Sdk
