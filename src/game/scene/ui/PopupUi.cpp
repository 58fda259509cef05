/*
 * Builds the frame that popups share: a dimming backdrop, a card fitted to the frame, an optional
 * title ribbon and a content area. MakeCard comes first, and the PopupCard it returns feeds
 * Register, CloseButton and Collapsing. Sizes are in layout units and become pixels for painting;
 * the shadow margin is measured in pixels and divided by the scale factor to get back. Register
 * lists the popup under its id and switches its root off.
 */
#include "game/scene/ui/PopupUi.h"

#include <algorithm>

#include "common/framework/Popup.h"
#include "common/framework/PopupManager.h"
#include "game/scene/ui/CollapsingCard.h"
#include "game/scene/ui/FitToFrame.h"
#include "game/scene/ui/InterfaceContext.h"
#include "platform/engine/ui/RectMask2D.h"

using namespace platform;
using namespace Quillon::Common;

namespace {
// The backdrop reaches far past the portrait frame, so a wide window is dimmed edge to edge.
constexpr float kBackdropReach = 4000;
constexpr float kCloseSize = 112;
}  // namespace

// Rises steeply, then settles: the value is 0.97 at 60% of the time, which leaves 0.03 for the
// rest. With Register's 0.28 s the first part takes about 0.17 s.
AnimationCurve PopupUi::Curve() {
    return AnimationCurve(
        {{0.f, 0.f, 0.f, 3.2f}, {0.6f, 0.97f, 0.25f, 0.25f}, {1.f, 1.f, 0.f, 0.f}});
}

PopupCard PopupUi::MakeCard(InterfaceContext& context, const std::string& id,
                            const std::string& titleKey, Vector2 size) {
    UiFactory& ui = context.ui;
    PopupCard out;
    out.root = ui.Fill(context.popups, id);

    // The negative inset pushes the backdrop outwards. It takes touches, so those beside the card
    // do not reach what lies behind the popup.
    GameObject* backdrop = ui.Fill(&out.root->transform(), "Backdrop", -kBackdropReach);
    ui.Tint(backdrop, ui.theme().dim, true);

    // The card and its ribbon shrink together when the frame is shorter than they are.
    GameObject* fit = ui.Fill(&out.root->transform(), "Fit");
    auto* fitToFrame = fit->AddComponent<FitToFrame>();
    GameObject* card =
        ui.Node(&fit->transform(), "Card", {0.5f, 0.5f}, {0, -kRibbonHeight * 0.2f}, size);
    const int cardW = ui.Pixels(size.x), cardH = ui.Pixels(size.y);
    ui.Picture(card, ui.Sprite(id + "_card", cardW, cardH,
                               [cardW, cardH](const ArtFactory& art) {
                                   return art.PopupPanel(cardW, cardH);
                               }))
        ->SetRaycastTarget(true);
    out.card = &card->transform();

    const float pad =
        static_cast<float>(ArtFactory::ShadowPad(ui.Pixels(size.x), ui.Pixels(size.y))) /
        ui.scaleFactor();
    GameObject* content = ui.Fill(out.card, "Content", pad + kPadding);
    // The card's centre sits 0.2 ribbon heights below Fit's, so it reaches further down than up.
    const float below = size.y * 0.5f + kRibbonHeight * 0.2f;
    float above = size.y * 0.5f - kRibbonHeight * 0.2f;
    if (!titleKey.empty()) above += pad + kRibbonHeight * 0.62f;
    // Twice the longer reach, so that both sides of Fit's centre are covered. With a title the
    // upper side wins: for a card 1480 high it is 740 + pad + 0.42 ribbon heights, against 740 +
    // 0.2 below.
    fitToFrame->extent = {size.x, 2 * std::max(above, below)};
    if (!titleKey.empty()) {
        content->transform().SetOffsetMax({-(pad + kPadding), -(pad + kRibbonHeight * 0.55f)});
        // A card 940 wide would give 864.8 and is held to 860; one 860 wide gives 791.2.
        const Vector2 ribbonSize{std::min(size.x * 0.92f, 860.f), kRibbonHeight};
        // The ribbon's centre is pad + 0.12 ribbon heights above the card's top, so its upper edge
        // is at pad + 0.62, the amount added to the reach above. Change the two together.
        GameObject* ribbon =
            ui.Node(out.card, "Ribbon", {0.5f, 1}, {0, pad + kRibbonHeight * 0.12f}, ribbonSize);
        const int ribbonW = ui.Pixels(ribbonSize.x), ribbonH = ui.Pixels(ribbonSize.y);
        ui.Picture(ribbon, ui.Sprite(id + "_ribbon", ribbonW, ribbonH,
                                     [ribbonW, ribbonH](const ArtFactory& art) {
                                         return art.Ribbon(ribbonW, ribbonH);
                                     }));
        GameObject* title = ui.Fill(&ribbon->transform(), "Title");
        title->transform().SetOffsetMin({ribbonSize.x * 0.16f, kRibbonHeight * 0.3f});
        title->transform().SetOffsetMax({-ribbonSize.x * 0.16f, -kRibbonHeight * 0.06f});
        out.title =
            ui.LocalizedLabel(title, titleKey, ui.theme().fontHeading, ui.theme().textPrimary);
        out.title->SetHorizontalOverflow(UI::HorizontalWrapMode::Overflow);
        UiFactory::BestFit(out.title, 28, ui.theme().fontHeading);
        out.title->SetShadow(true, ui.theme().shadow, {0, -3});
    }
    out.content = &content->transform();
    return out;
}

// The list keeps a plain pointer, so the popup must outlive its entry. Only the card is the
// animated container; the backdrop is outside it.
void PopupUi::Register(InterfaceContext& context, const std::string& id, Popup& popup,
                       const PopupCard& card) {
    popup.canAndroidBackClosePopup = true;
    popup.animDuration = 0.28f;
    popup.animType = AnimType::Zoom;
    popup.hideAnimType = AnimType::Zoom;
    popup.animCurve = Curve();
    popup.animContainer = &card.card->gameObject();
    context.popupManager.popupInfos.push_back({id, &popup});
    card.root->SetActive(false);
}

// Worked out from the card's present size, so it equals MakeCard's margin only while that size is
// unchanged.
float PopupUi::CardPad(InterfaceContext& context, const PopupCard& card) {
    const UiFactory& ui = context.ui;
    return static_cast<float>(ArtFactory::ShadowPad(ui.Pixels(card.card->sizeDelta().x),
                                                    ui.Pixels(card.card->sizeDelta().y))) /
           ui.scaleFactor();
}

UI::Button* PopupUi::CloseButton(InterfaceContext& context, const PopupCard& card, Popup& popup) {
    UiFactory& ui = context.ui;
    const float pad = CardPad(context, card);
    // The centre is 0.2 * 112 = 22.4 units inside the shadow margin, so with a half side of 56 the
    // button sticks out 33.6 beyond that line at the top and right.
    UI::Button* button =
        ui.IconButton(card.card, "CloseButton", IconKind::Close, ButtonStyle::Accent, {1, 1},
                      {-pad - kCloseSize * 0.2f, -pad - kCloseSize * 0.2f}, kCloseSize);
    Ref<Popup> target(&popup);
    button->onClick.Subscribe([target] {
        if (target) target->Hide(true);
    });
    return button;
}

// Call it while the card still has the full size and picture from MakeCard, as both are recorded
// here as the full state. Nothing collapses in this call; the condition is stored for
// CollapsingCard.
CollapsingCard* PopupUi::Collapsing(InterfaceContext& context, const PopupCard& card,
                                    float shortHeight, std::function<bool()> collapse,
                                    std::vector<GameObject*> part, std::vector<Transform*> below) {
    UiFactory& ui = context.ui;
    auto* layout = card.root->AddComponent<CollapsingCard>();
    layout->collapse = std::move(collapse);
    for (GameObject* object : part) layout->part.emplace_back(object);
    for (Transform* t : below) layout->below.emplace_back(t);
    layout->card = card.card->gameObject().GetComponent<UI::Image>();
    layout->fullCard = layout->card->sprite();
    layout->fullSize = card.card->sizeDelta();
    layout->shortSize = {layout->fullSize.x, shortHeight};
    const int w = ui.Pixels(layout->shortSize.x), h = ui.Pixels(shortHeight);
    layout->shortCard = ui.Sprite(card.root->name() + "_short_card", w, h,
                                  [w, h](const ArtFactory& a) { return a.PopupPanel(w, h); });
    return layout;
}

Transform* PopupUi::ScrollList(UiFactory& ui, GameObject* view, UI::ScrollRect*& scroll) {
    view->AddComponent<UI::RectMask2D>();
    ui.Tint(view, Color(1, 1, 1, 0), true);  // drags between rows scroll too
    scroll = view->AddComponent<UI::ScrollRect>();
    scroll->SetHorizontal(false);
    scroll->SetVertical(true);
    scroll->SetMovementType(UI::MovementType::Elastic);
    scroll->SetScrollSensitivity(60);
    GameObject* content =
        ui.Node(&view->transform(), "Content", {0.5f, 1}, {0, 0}, {0, 0}, {0.5f, 1});
    // Stretched across the top of the view: the width follows the view's, while the height stays
    // zero until a layout or the caller sets it.
    content->transform().SetAnchors({0, 1}, {1, 1});
    content->transform().SetSizeDelta({0, 0});
    scroll->SetContent(&content->transform());
    return &content->transform();
}
