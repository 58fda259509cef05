#pragma once
#include "common/framework/ComponentBase.h"
#include "platform/engine/Routine.h"

// Ends its object a while after it starts: destroys it, or (hideObject) deactivates it so that
// its pool can hand it out again, counting game time on the fixed steps.
class DestroyByTime : public Quillon::Common::ComponentBase {
  public:
    bool hideObject = false;
    float destroyTime = 3;
    float elapsedTime = 0;

    void SetTime(float time) { destroyTime = time; }

    void OnEnable() override;
    void Start() override;
    void FixedUpdate() override;

  private:
    platform::Routine DestroyLater();
};
