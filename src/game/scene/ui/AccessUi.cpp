/*
 * Builds the accessibility popup, the button on the settings card that opens it, and the ring that
 * marks keyboard focus. The popup has three setting rows and an OK button, whose clicks are passed
 * on to the popup; the texts showing each state are handed to it as well. The popup and its
 * opening button are tied together only by the name "access". The ring is given its picture and a
 * test for when the board takes the navigation keys instead.
 */
#include "game/scene/ui/AccessUi.h"

#include <string>

#include "common/framework/PopupManager.h"
#include "game/board/KeyboardPlay.h"
#include "game/board/PlayManager.h"
#include "game/flow/AccessibilityManager.h"
#include "game/menus/AccessPopup.h"
#include "game/menus/SoundButton.h"
#include "game/scene/GameScene.h"
#include "game/scene/art/AccessArt.h"
#include "game/scene/art/PaintedSprite.h"
#include "game/scene/ui/FocusRing.h"
#include "game/scene/ui/InterfaceContext.h"
#include "game/scene/ui/PopupUi.h"

using namespace platform;

namespace {
constexpr Vector2 kAccessSize{860, 780};
constexpr Vector2 kStateButton{250, 116};
constexpr float kRowHeight = 150;
constexpr int kRingPixels = 96;
constexpr int kRingBorder = 36;

// One row: the setting's name on the left, a button showing its state on the right.
UI::Text* Row(UiFactory& ui, Transform* body, const std::string& name, const std::string& key,
              float y, std::function<void()> press) {
    GameObject* caption =
        ui.Node(body, name + "Label", {0, 1}, {0, y}, {440, kRowHeight}, {0, 0.5f});
    UI::Text* label = ui.LocalizedLabel(caption, key, ui.theme().fontBody, ui.theme().textOnLight,
                                        TextAnchor::MiddleLeft);
    // A long caption shrinks to fit its 440 units of width, from the theme's body size down to 20
    // at the least.
    label->SetResizeTextForBestFit(true);
    label->SetResizeTextSizes(20, ui.theme().fontBody);
    UI::Button* button = ui.TextButton(body, name + "Button", "Off", ButtonStyle::Secondary, {1, 1},
                                       {-kStateButton.x * 0.5f, y}, kStateButton);
    button->gameObject().AddComponent<SoundButton>();
    button->onClick.Subscribe(std::move(press));
    // Returns the text on the button, not the caption, so that the popup can be given the part
    // that shows the state. "Off" is just what it is built with.
    return button->GetComponentInChildren<UI::Text>(true);
}
}  // namespace

void AccessUi::Build(InterfaceContext& context, Transform& frame) {
    BuildPopup(context);
    BuildFocusRing(context, frame);
}

void AccessUi::BuildPopup(InterfaceContext& context) {
    UiFactory& ui = context.ui;
    PopupCard card = PopupUi::MakeCard(context, "access", "Accessibility", kAccessSize);
    auto* popup = PopupUi::Attach<AccessPopup>(context, card, "access");
    PopupUi::CloseButton(context, card, *popup);
    // Taken from the scene during the build, so scene.access has to be set before then.
    popup->access = context.scene.access;
    // The click handlers hold this Ref and test it before each call, rather than keeping the bare
    // pointer.
    Ref<AccessPopup> self(popup);
    Transform* body = card.content;
    // Rows are placed by their middle, half a row below the top: -75, then -225 and -375. A
    // further row goes another kRowHeight down and needs room above the OK button.
    const float top = -kRowHeight * 0.5f;
    popup->colourSafeText = Row(ui, body, "ColourSafe", "Colour-safe look", top, [self] {
        if (self) self->OnEventColourSafe();
    });
    popup->reducedMotionText =
        Row(ui, body, "ReducedMotion", "Reduced motion", top - kRowHeight, [self] {
            if (self) self->OnEventReducedMotion();
        });
    popup->textScaleText = Row(ui, body, "TextScale", "Text size", top - 2 * kRowHeight, [self] {
        if (self) self->OnEventTextScale();
    });
    UI::Button* ok =
        ui.LocalizedTextButton(body, "AccessOkButton", "OK", ButtonStyle::Primary, {0.5f, 0},
                               {0, kStateButton.y * 0.5f}, {370, kStateButton.y}, IconKind::Check);
    ok->gameObject().AddComponent<SoundButton>();
    ok->onClick.Subscribe([self] {
        if (self) self->Hide(false);
    });
}

void AccessUi::SettingsEntry(InterfaceContext& context, const PopupCard& settingsCard) {
    UiFactory& ui = context.ui;
    const float pad = PopupUi::CardPad(context, settingsCard);
    UI::Button* button =
        ui.IconButton(settingsCard.card, "AccessButton", IconKind::Settings, ButtonStyle::Round,
                      {0, 1}, {pad + kEntrySize * 0.2f, -pad - kEntrySize * 0.2f}, kEntrySize);
    button->gameObject().AddComponent<SoundButton>();
    Quillon::Common::PopupManager* popups = &context.popupManager;
    Ref<Quillon::Common::PopupManager> manager(popups);
    // The popup is looked up by name at the click, so this button needs no pointer to it. The name
    // must stay the same as the one given in BuildPopup.
    button->onClick.Subscribe([manager] {
        if (manager) manager->Show("access");
    });
}

void AccessUi::BuildFocusRing(InterfaceContext& context, Transform& frame) {
    UiFactory& ui = context.ui;
    // Last on the frame: drawn over popups and dialogs.
    GameObject* node = ui.Node(&frame, "FocusRing", {0.5f, 0.5f}, {0, 0}, {100, 100});
    const float ppu = 100.f;
    // The border takes 36 of the 96 pixels on each side, leaving 24 in the middle to stretch, so
    // the ring's corners keep their shape around controls of any size.
    UI::Image* picture = ui.Picture(
        node, PaintedSprite(
                  "focus_ring", kRingPixels, kRingPixels, ppu,
                  [] { return AccessArt::FocusRing(kRingPixels, kRingBorder); }, {0.5f, 0.5f},
                  SpriteBorder{kRingBorder, kRingBorder, kRingBorder, kRingBorder}));
    picture->SetType(ImageType::Sliced);
    // The ring lies over the control it marks, and would otherwise take the pointer's clicks from
    // it.
    picture->SetRaycastTarget(false);
    node->SetActive(false);
    // The component sits on a node of its own because the picture's node starts inactive; the host
    // is left active to run it.
    GameObject* host = ui.Node(&frame, "FocusRingHost", {0.5f, 0.5f}, {0, 0}, {0, 0});
    auto* ring = host->AddComponent<FocusRing>();
    ring->ring = picture;
    // Looked up once, so the scene's playManager has to be there before the ring is built. Without
    // one the keyboard is null and yieldTo answers false.
    KeyboardPlay* keyboard =
        context.scene.playManager
            ? context.scene.playManager->gameObject().GetComponent<KeyboardPlay>()
            : nullptr;
    Ref<KeyboardPlay> board(keyboard);
    // Asked anew at each call, so the ring follows the board as it takes and gives up navigation.
    ring->yieldTo = [board] { return board && board->TakesNavigation(); };
}
