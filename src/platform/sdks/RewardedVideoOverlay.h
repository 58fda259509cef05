#pragma once
// The ad stand-in's rewarded video: a full-window overlay with a countdown card. While it plays
// the game is paused as under a real full-screen ad (an application pause, and frozen game
// time), so the countdown runs on unscaled time in Update. When the countdown completes the
// reward is granted and the close button appears; an overlay that closes itself goes one second
// later. A tap anywhere else on the overlay counts as a click on the ad. While it is up it takes
// the back key before any of the game's components can see it, and does nothing with it, as a
// video player in front of the game would.
#include <functional>

#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/engine/Ref.h"
#include "platform/engine/ui/EventHandlers.h"

namespace platform {

namespace UI {
class Image;
class Text;
}  // namespace UI

class RewardedVideoOverlay : public Component, public UI::IPointerClickHandler {
  public:
    static constexpr int kSortingOrder = 32000;
    static constexpr float kAutoCloseSeconds = 1;

    // Main thread. shown, rewarded and closed run once at most; clicked on every tap.
    struct Callbacks {
        std::function<void()> shown;
        std::function<void()> rewarded;
        std::function<void()> clicked;
        std::function<void()> closed;
    };

    // Builds the overlay at the root of the world; it starts playing on its first frame.
    static RewardedVideoOverlay* Create(World& world, float videoSeconds, bool closesItself,
                                        Callbacks callbacks);

    void Close();
    bool rewarded() const { return rewarded_; }
    float remainingSeconds() const;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;
    void OnPointerClick(UI::PointerEventData& data) override;

  private:
    void Build();
    void Refresh();
    void CompleteCountdown();

    float videoSeconds_ = 5;
    bool closesItself_ = true;
    Callbacks callbacks_;
    float elapsed_ = 0;
    float sinceReward_ = 0;
    bool playing_ = false;
    bool rewarded_ = false;
    bool closed_ = false;
    EventToken backKeyToken_ = 0;

    Ref<UI::Text> countdown_;
    Ref<UI::Text> caption_;
    Ref<Transform> progressFill_;
    Ref<GameObject> closeButton_;
};

}  // namespace platform
