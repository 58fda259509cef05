#pragma once
// One row of the achievement list: the goal's line, its progress or its claim button, the reward,
// and a tick once the reward has been taken.
#include <memory>

#include "common/framework/ComponentBase.h"
#include "game/meta/Achievement.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Texture.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/Slider.h"
#include "platform/engine/ui/Text.h"

class AchievementItem : public Quillon::Common::ComponentBase {
  public:
    static constexpr float kAnimSeconds = 0.1f;

    platform::Ref<platform::UI::Image> background;
    platform::Ref<platform::UI::Image> icon;
    platform::Ref<platform::UI::Text> nameText;
    platform::Ref<platform::UI::Image> rewardIcon;
    platform::Ref<platform::UI::Text> rewardText;
    platform::Ref<platform::UI::Button> claimButton;
    platform::Ref<platform::UI::Slider> progress;
    platform::Ref<platform::UI::Image> tickIcon;
    // The row's icon by goal kind; an empty one keeps the authored picture.
    platform::SpritePtr gameGoalIcon;
    platform::SpritePtr scoreGoalIcon;
    std::shared_ptr<Achievement> achievement;

    void SetAchievement(std::shared_ptr<Achievement> value);
    void Refresh();
    void OnClickClaim();

  private:
    void RefreshIcon();
    void RefreshReward();
    void ShowTick();
    void TweenProgress(float to);
};
