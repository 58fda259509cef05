#pragma once
// Alpha and interaction settings for a whole subtree of UI. Groups multiply down the hierarchy
// unless one ignores its parents' groups.
#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

namespace platform::UI {

class CanvasGroup : public Component {
  public:
    float alpha() const { return alpha_; }
    void SetAlpha(float alpha) { alpha_ = Mathf::Clamp01(alpha); }
    bool interactable() const { return interactable_; }
    void SetInteractable(bool value) { interactable_ = value; }
    bool blocksRaycasts() const { return blocksRaycasts_; }
    void SetBlocksRaycasts(bool value) { blocksRaycasts_ = value; }
    bool ignoreParentGroups() const { return ignoreParentGroups_; }
    void SetIgnoreParentGroups(bool value) { ignoreParentGroups_ = value; }

    // The combined value of the enabled groups on the object and above it.
    static float EffectiveAlpha(const GameObject& go);
    static bool EffectiveInteractable(const GameObject& go);
    static bool EffectiveBlocksRaycasts(const GameObject& go);

  private:
    float alpha_ = 1.f;
    bool interactable_ = true;
    bool blocksRaycasts_ = true;
    bool ignoreParentGroups_ = false;
};

}  // namespace platform::UI
