#include "game/flow/AccessibilityManager.h"

#include <cmath>
#include <nlohmann/json.hpp>
#include <unordered_set>

#include "common/framework/Popup.h"
#include "common/framework/SaveManager.h"
#include "game/board/BoardContainer.h"
#include "game/menus/IdleMotion.h"
#include "platform/engine/World.h"

using namespace platform;
using Quillon::Common::AnimType;
using Quillon::Common::Popup;
using Quillon::Common::SaveManager;

namespace {
// Texts made after a change (list rows, pooled labels) take the size within half a second.
constexpr int kTextScanFrames = 30;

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
    SaveManager* store = SaveManager::Exists() ? SaveManager::Instance() : nullptr;
    if (!store) return;
    store->Register(*this);
    if (auto section = store->LoadSave(*this)) settings_ = AccessSettings::FromJson(*section);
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
    if (SaveManager::Exists()) SaveManager::Instance()->SectionChanged();
    if (started_) Apply(look);
    Changed.Invoke();
}

void AccessibilityManager::Apply(bool look) {
    if (look && paintBlocks) paintBlocks(settings_.colourSafe);
    ApplyMotion();
    ApplyTextScale();
}

void AccessibilityManager::ApplyMotion() {
    const bool reduced = settings_.reducedMotion;
    if (BoardContainer* b = board.get()) b->shakeAllowed = !reduced;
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
    if (settings_.textScale == 100 || --framesToTextScan_ > 0) return;
    ApplyTextScale();
}

void AccessibilityManager::ApplyTextScale() {
    framesToTextScan_ = kTextScanFrames;
    // Forget the texts that are gone, take in the new ones.
    std::erase_if(texts_, [](const TextSize& t) { return !t.text; });
    std::unordered_set<const UI::Text*> known;
    for (const TextSize& t : texts_) known.insert(t.text.get());
    for (UI::Text* text : AllOf<UI::Text>(gameObject().world())) {
        if (known.count(text)) continue;
        texts_.push_back({Ref<UI::Text>(text), text->fontSize(), text->resizeTextForBestFit(),
                          text->resizeTextMinSize(), text->resizeTextMaxSize()});
    }
    const float k = static_cast<float>(settings_.textScale) / 100.f;
    auto scaled = [k](int size) {
        return std::max(1, static_cast<int>(std::lround(static_cast<float>(size) * k)));
    };
    for (TextSize& t : texts_) {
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
