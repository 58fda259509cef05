#pragma once
#include <functional>
#include <optional>

#include "common/framework/ComponentBase.h"
#include "platform/engine/Routine.h"

// The home screen's more-games button: shown (scale 1) once the app has been in use for more than
// two whole days, checked every 3 s; until then it keeps its place in the layout at scale 0.
class MoreGamesButton : public Quillon::Common::ComponentBase {
  public:
    static constexpr float kCheckInterval = 3.f;
    static constexpr int kMinOpenDays = 2;

    // The days since the first launch, as the SDK manager counts them; nullopt while there is no
    // SDK manager. The SDK layer sits above this game code's menus in the build order, so it
    // installs its source here when it starts; with none installed the button stays hidden.
    using OpenDaysSource = std::function<std::optional<int>()>;
    static void SetOpenDaysSource(OpenDaysSource source);

    // Applies the rule once.
    void Refresh();

    void OnEnable() override;

  private:
    platform::Routine CheckRoutine();

    platform::RoutineHandle routine_;
};
