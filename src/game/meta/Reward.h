#pragma once
// Base of what claiming an achievement gives.
#include <string>

#include "common/framework/ComponentBase.h"

class Reward : public Quillon::Common::ComponentBase {
  public:
    virtual void ClaimReward() = 0;
    // A stable technical name; the concrete class name by default.
    virtual std::string GoalName() const;

    void Start() override;
};
