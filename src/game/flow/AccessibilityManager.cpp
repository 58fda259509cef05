#include "game/flow/AccessibilityManager.h"

#include <cmath>
#include <nlohmann/json.hpp>
#include <unordered_set>

#include "common/framework/Popup.h"
#include "common/framework/SaveManager.h"
#include "game/board/BoardContainer.h"
#include "game/menus/IdleMotion.h"
#include "game/modes/EffectManager.h"
#include "platform/engine/ParticleSystem.h"
#include "platform/engine/World.h"

using namespace platform;
using Quillon::Common::AnimType;
using Quillon::Common::Popup;
using Quillon::Common::SaveManager;

namespace {
// Texts made after a change (list rows, pooled labels) take the size within half a second.
constexpr int kTextScanFrames = 30;
// Reduced motion: the effects' particles live half as long (decoration only; the game's waits
// do not change).
constexpr float kShortEffects = 0.5f;

template <class T>
std::vector<T*> AllOf(World& world) {
    std::vector<T*> out;
    for (GameObject* root : world.roots()) {
        for (T* t : root->GetComponentsInChildren<T>(true)) out.push_back(t);
    }
    return out;
}
}  // namespace

void AccessibilityManager::Awake() {
    SaveManager& store = *context().save;
    store.Register(*this);
    if (auto section = store.LoadSave(*this)) settings_ = AccessSettings::FromJson(*section);
}

void AccessibilityManager::Start() {
    // The whole interface exists now.
    started_ = true;
    Apply(settings_.colourSafe);
}

nlohmann::ordered_json AccessibilityManager::Save() {
    return settings_.ToJson();
}

void AccessibilityManager::SetColourSafe(bool on) {
    AccessSettings s = settings_;
    s.colourSafe = on;
    Set(s);
}

void AccessibilityManager::SetReducedMotion(bool on) {
    AccessSettings s = settings_;
    s.reducedMotion = on;
    Set(s);
}

void AccessibilityManager::SetTextScale(int percent) {
    AccessSettings s = settings_;
    s.textScale = percent;
    Set(AccessSettings::FromJson(s.ToJson()));  // one of the three sizes, else 100 %
}

void AccessibilityManager::Set(const AccessSettings& settings) {
    if (settings == settings_) return;
    const bool look = settings.colourSafe != settings_.colourSafe;
    settings_ = settings;
    context().save->SectionChanged();
    if (started_) Apply(look);
    Changed.Invoke();
}

void AccessibilityManager::Apply(bool look) {
    if (look && paintBlocks) paintBlocks(settings_.colourSafe);
    ApplyMotion();
    ApplyTextScale(true);
}

void AccessibilityManager::ApplyMotion() {
    const bool reduced = settings_.reducedMotion;
    if (BoardContainer* b = board.get()) b->shakeAllowed = !reduced;
    ApplyEffects(true);
    World& world = gameObject().world();
    for (IdleMotion* motion : AllOf<IdleMotion>(world)) motion->still = reduced;
    // Popups fade in and out rather than zoom or slide.
    for (Popup* popup : AllOf<Popup>(world)) {
        const auto own =
            popupAnims_.try_emplace(popup, popup->animType, popup->hideAnimType).first->second;
        popup->animType = reduced ? AnimType::Fade : own.first;
        popup->hideAnimType = reduced ? AnimType::Fade : own.second;
    }
}

void AccessibilityManager::Update() {
    // Effects are made as they are first needed, and often played at once.
    if (settings_.reducedMotion) ApplyEffects(false);
    if (settings_.textScale == 100 || --framesToTextScan_ > 0) return;
    ApplyTextScale(false);
}

void AccessibilityManager::ApplyEffects(bool all) {
    std::erase_if(effects_, [](const EffectLife& e) { return !e.particles; });
    std::unordered_set<const ParticleSystem*> known;
    for (const EffectLife& e : effects_) known.insert(e.particles.get());
    const size_t firstNew = effects_.size();
    if (!context().effects) return;
    for (ParticleSystem* ps : context().effects->gameObject().GetComponentsInChildren<ParticleSystem>(true)) {
        if (!known.count(ps)) effects_.push_back({Ref<ParticleSystem>(ps), ps->startLifetime});
    }
    const float k = settings_.reducedMotion ? kShortEffects : 1.f;
    for (size_t i = all ? 0 : firstNew; i < effects_.size(); ++i) {
        EffectLife& e = effects_[i];
        e.particles->startLifetime = {e.lifetime.min * k, e.lifetime.max * k};
    }
}

void AccessibilityManager::ApplyTextScale(bool all) {
    framesToTextScan_ = kTextScanFrames;
    // Forget the texts that are gone, take in the new ones.
    std::erase_if(texts_, [](const TextSize& t) { return !t.text; });
    std::unordered_set<const UI::Text*> known;
    for (const TextSize& t : texts_) known.insert(t.text.get());
    const size_t firstNew = texts_.size();
    for (UI::Text* text : AllOf<UI::Text>(gameObject().world())) {
        if (known.count(text)) continue;
        texts_.push_back({Ref<UI::Text>(text), text->fontSize(), text->resizeTextForBestFit(),
                          text->resizeTextMinSize(), text->resizeTextMaxSize()});
    }
    const float k = static_cast<float>(settings_.textScale) / 100.f;
    auto scaled = [k](int size) {
        return std::max(1, static_cast<int>(std::lround(static_cast<float>(size) * k)));
    };
    // Only texts met for the first time, unless the size changed: others may resize theirs.
    for (size_t i = all ? 0 : firstNew; i < texts_.size(); ++i) {
        const TextSize& t = texts_[i];
        UI::Text& text = *t.text;
        text.SetFontSize(scaled(t.fontSize));
        // Larger text shrinks back towards its own size rather than leave its box.
        const bool fit = t.bestFit || k > 1.f;
        text.SetResizeTextForBestFit(fit);
        if (t.bestFit)
            text.SetResizeTextSizes(t.minSize, scaled(t.maxSize));
        else if (fit)
            text.SetResizeTextSizes(t.fontSize, scaled(t.fontSize));
        else
            text.SetResizeTextSizes(t.minSize, t.maxSize);
    }
}
