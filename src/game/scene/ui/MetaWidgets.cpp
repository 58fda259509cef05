/*
 * Builds the pieces the meta-game's popups have in common, on top of UiFactory and PopupUi. The
 * functions keep no state between calls: they add objects or components and return the part the
 * caller goes on with, such as the toggles to listen to or the content to fill. MakePrefab alone
 * builds nothing and packs a builder for later use.
 */
#include "game/scene/ui/MetaWidgets.h"

#include <utility>

#include "common/services/LocalizedText.h"
#include "game/menus/SoundButton.h"
#include "game/meta/VerticalListLayout.h"
#include "game/scene/ui/PopupUi.h"
#include "platform/engine/ui/RectMask2D.h"
#include "platform/engine/ui/ToggleGroup.h"

using namespace platform;
using Quillon::Common::LocalizedText;

// The text must already hold its translation key, as Tabs ensures by passing keys[i] to Label
// first. Returning the same text lets this call wrap a Label call.
UI::Text* MetaWidgets::Localize(UI::Text* text) {
    text->gameObject().AddComponent<LocalizedText>();
    return text;
}

Transform* MetaWidgets::ScrollList(UiFactory& ui, GameObject* view, UI::ScrollRect*& scroll) {
    Transform* content = PopupUi::ScrollList(ui, view, scroll);
    auto* layout = content->gameObject().AddComponent<VerticalListLayout>();
    layout->spacing = 14;
    layout->paddingTop = 8;
    layout->paddingBottom = 24;
    return content;
}

std::array<UI::Toggle*, 3> MetaWidgets::Tabs(UiFactory& ui, const MetaArt& art, Transform* parent,
                                             float y, const std::array<const char*, 3>& names,
                                             const std::array<const char*, 3>& keys) {
    const TabsLayout layout;
    GameObject* track = ui.Node(parent, "Tabs", {0.5f, 1}, {0, y}, layout.track, {0.5f, 1});
    const int trackW = ui.Pixels(layout.track.x), trackH = ui.Pixels(layout.track.y);
    ui.Picture(track,
               ui.Sprite("tabs_track", trackW, trackH, [trackW, trackH](const ArtFactory& a) {
                   return a.ProgressTrack(trackW, trackH);
               }));
    auto* group = track->AddComponent<UI::ToggleGroup>();
    // Pressing the chosen tab cannot leave all three off. This function itself switches none of
    // them on.
    group->SetAllowSwitchOff(false);
    std::array<UI::Toggle*, 3> toggles{};
    const float width = layout.TabWidth();
    for (size_t i = 0; i < 3; ++i) {
        // Centre of tab i: the track is 780 wide with an inset of 8, so a tab takes 764 / 3, about
        // 254.7, and the centres fall near 135.3, 390 and 644.7.
        const float x = layout.inset + width * (static_cast<float>(i) + 0.5f);
        GameObject* node = Child(ui, *track, names[i], {{0, 0.5f}, {x, 2}, layout.TabSize()});
        // This invisible image takes the touches for the whole tab; the face above it lets them
        // through.
        UI::Image* hit = ui.Tint(node, Color(1, 1, 1, 0), true);
        GameObject* face = ui.Fill(&node->transform(), "On");
        UI::Image* onFace = ui.Picture(face, art.tabOn);
        onFace->SetRaycastTarget(false);
        // Starts unseen; as the toggle's graphic it is what marks the chosen tab.
        onFace->SetRendererAlpha(0);
        GameObject* labelNode = ui.Fill(&node->transform(), "Label");
        labelNode->transform().SetOffsetMin({layout.labelInset, layout.labelInset});
        labelNode->transform().SetOffsetMax({-layout.labelInset, 0});
        UI::Text* label = Localize(
            ui.Label(labelNode, keys[i], ui.theme().fontSmall + 2, ui.theme().textPrimary));
        label->SetResizeTextForBestFit(true);
        label->SetResizeTextSizes(18, ui.theme().fontSmall + 2);
        label->SetShadow(true, ui.theme().shadow, {0, -2});
        auto* toggle = node->AddComponent<UI::Toggle>();
        toggle->SetTransition(UI::Transition::Scale);
        toggle->SetTargetGraphic(hit);
        toggle->SetGraphic(onFace);
        toggle->SetGroup(group);
        node->AddComponent<SoundButton>();
        toggles[i] = toggle;
    }
    return toggles;
}

// The builder is only stored here, so whatever it captures must stay valid for as long as rows are
// made.
Prefab MetaWidgets::MakePrefab(const std::string& name, std::function<void(GameObject&)> build) {
    Prefab prefab;
    prefab.name = name;
    prefab.isRect = true;
    prefab.build = std::move(build);
    return prefab;
}

UI::Image* MetaWidgets::RowBackground(UiFactory& ui, GameObject& root, Vector2 size,
                                      SpritePtr picture) {
    Transform& t = root.transform();
    t.SetAnchors({0.5f, 1}, {0.5f, 1});
    t.SetPivot({0.5f, 1});
    t.SetSizeDelta(size);
    UI::Image* background = ui.Picture(ui.Fill(&t, "Background"), std::move(picture));
    // Touches pass through the picture, so a drag that starts on it can still reach the list's
    // view behind.
    background->SetRaycastTarget(false);
    return background;
}
