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
    // These three change what takes the pointer: the world's activity version moves with them.
    void SetInteractable(bool value) { Change(interactable_, value); }
    bool blocksRaycasts() const { return blocksRaycasts_; }
    void SetBlocksRaycasts(bool value) { Change(blocksRaycasts_, value); }
    bool ignoreParentGroups() const { return ignoreParentGroups_; }
    void SetIgnoreParentGroups(bool value) { Change(ignoreParentGroups_, value); }

    // The combined value of the enabled groups on the object and above it.
    static float EffectiveAlpha(const GameObject& go);
    static bool EffectiveInteractable(const GameObject& go);
    static bool EffectiveBlocksRaycasts(const GameObject& go);

  private:
    void Change(bool& setting, bool value) {
        if (setting == value) return;
        setting = value;
        NoteActivityChange();
    }
    float alpha_ = 1.f;
    bool interactable_ = true;
    bool blocksRaycasts_ = true;
    bool ignoreParentGroups_ = false;
};

}  // namespace platform::UI
