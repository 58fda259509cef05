#pragma once
// Base of the long-running goals an achievement asks for. A goal only reads the game's counters;
// it never stores anything of its own.
#include <string>

#include "common/framework/ComponentBase.h"

class Goal : public Quillon::Common::ComponentBase {
  public:
    virtual bool IsCompleted() const = 0;
    // The localized line shown in the achievement list.
    virtual std::string DescriptionText() const = 0;
    // Fraction of the way to the goal; 1 or more once reached.
    virtual float Progress() const = 0;
    // A stable technical name (analytics, object names); the concrete class name by default.
    virtual std::string GoalName() const;

    // Names the object after the goal, so a scene dump reads at a glance.
    void Start() override;
};
