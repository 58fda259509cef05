#pragma once
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "common/framework/AnimType.h"
#include "common/framework/ComponentBase.h"
#include "common/framework/ISaveable.h"
#include "game/flow/AccessSettings.h"
#include "game/flow/GameContext.h"
#include "platform/engine/Event.h"
#include "platform/engine/ParticleSystem.h"
#include "platform/engine/Ref.h"
#include "platform/engine/ui/Text.h"

class BoardContainer;

// Keeps the access settings (stored as a save section of their own) and applies them to the
// scene as it is: the block pictures' look, the board's shake, the home screen's idle motion, how
// popups come and go, and the size of every text. The game's timings do not change.
class AccessibilityManager : public Quillon::Common::ComponentBase,
                             public Quillon::Common::ISaveable,
                             public UsesGameContext {
  public:
    // Paints the block pictures in the colour-safe look, or back in the normal one.
    std::function<void(bool colourSafe)> paintBlocks;
    platform::Ref<BoardContainer> board;
    platform::Event<> Changed;

    const AccessSettings& settings() const { return settings_; }
    void SetColourSafe(bool on);
    void SetReducedMotion(bool on);
    void SetTextScale(int percent);
    void Set(const AccessSettings& settings);

    std::string SaveId() const override { return "accessibility"; }
    nlohmann::ordered_json Save() override;

    void Awake() override;
    void Start() override;
    void Update() override;

  private:
    void Apply(bool look);
    void ApplyMotion();
    // `all`: every text or particle system known, else only those met for the first time.
    void ApplyTextScale(bool all);
    void ApplyEffects(bool all);

    struct TextSize {
        platform::Ref<platform::UI::Text> text;
        int fontSize;
        bool bestFit;
        int minSize;
        int maxSize;
    };
    AccessSettings settings_;
    // Each popup's own show and hide animations.
    std::map<const void*, std::pair<Quillon::Common::AnimType, Quillon::Common::AnimType>>
        popupAnims_;
    struct EffectLife {
        platform::Ref<platform::ParticleSystem> particles;
        platform::MinMaxFloat lifetime;  // its own
    };
    std::vector<TextSize> texts_;      // each text's own size
    std::vector<EffectLife> effects_;  // each particle system's own lifetime
    bool started_ = false;
    int framesToTextScan_ = 0;
};
