/*
 * Builds the publisher SDK's dialogs on a layer of their own and hands them to the SDK manager
 * through a canvas; with no manager in the scene it builds nothing. Each builder makes a
 * switched-off card, attaches the dialog component, wires its fields and handlers and returns it,
 * and the dialogs are switched on together at the end. Handlers reach a dialog through a Ref and
 * the manager through its running instance, as either may be gone at the time of a tap. List
 * entries come from prefabs, and one default icon stands in for app pictures throughout.
 */
#include "game/scene/ui/SdkUi.h"

#include <memory>
#include <string>

#include "common/framework/Screen.h"
#include "common/framework/ScreenManager.h"
#include "game/menus/MoreGamesButton.h"
#include "game/menus/SoundButton.h"
#include "game/scene/ui/InterfaceContext.h"
#include "game/scene/ui/PopupUi.h"
#include "game/scene/ui/SdkLayout.h"
#include "platform/engine/Prefab.h"
#include "platform/engine/ui/InputField.h"
#include "platform/engine/ui/RectMask2D.h"
#include "platform/engine/ui/ScrollRect.h"
#include "platform/services/Log.h"
#include "sdk/consent/ConsentManager.h"
#include "sdk/manager/SdkCanvas.h"
#include "sdk/manager/SdkManager.h"
#include "sdk/promotion/PromotionAppIcon.h"

using namespace platform;
using namespace Quillon::Common;
using namespace Quillon::Sdk;

namespace {

// Makes `root` a button over `face` that opens the view's app in the store when tapped.
template <class View>
void OpenAppLinkOnTap(GameObject& root, UI::Graphic* face, View* view) {
    auto* button = root.AddComponent<UI::Button>();
    button->SetTransition(UI::Transition::Scale);
    button->SetTargetGraphic(face);
    // The handler keeps a Ref instead of the bare pointer: once the view is gone, a tap does
    // nothing.
    Ref<View> self(view);
    SoundButton::On(button)->onClick.Subscribe([self] {
        if (self) self->OpenAppLink();
    });
}

// Runs `action` on the running SDK manager; nothing before its first frame.
template <class F>
void OnManager(F action) {
    // The instance is looked up at each call, so handlers built early hold no manager pointer that
    // could go stale.
    if (SdkManager* manager = SdkManager::Instance()) action(*manager);
}

// The card of an SDK dialog, built switched off so that the dialog's creation step sees the
// fields the layout wires.
PopupCard Card(InterfaceContext& sdk, const std::string& id, const std::string& titleKey,
               Vector2 size) {
    PopupCard card = PopupUi::MakeCard(sdk, id, titleKey, size);
    // On an active object the creation step would run as soon as the component is added, before
    // its buttons, texts and lists are set. SdkUi::Build switches the dialogs on again once they
    // are wired.
    card.root->SetActive(false);
    return card;
}

// The look PopupUi gives the game's registered popups; these stay outside the registry.
template <class P>
P* Attach(const PopupCard& card) {
    // P has to be a popup type with the fields set below. The container for the animation is the
    // card inside the root, so the zoom works on the card and not on the root.
    P* popup = card.root->AddComponent<P>();
    popup->canAndroidBackClosePopup = true;
    popup->animDuration = 0.28f;
    popup->animType = AnimType::Zoom;
    popup->hideAnimType = AnimType::Zoom;
    popup->animCurve = PopupUi::Curve();
    popup->animContainer = &card.card->gameObject();
    popup->title = card.title;
    return popup;
}

UI::Text* Paragraph(UiFactory& ui, Transform* content, const std::string& name,
                    const std::string& key, SdkBand band, int fontSize, Color color,
                    bool bold = false) {
    GameObject* node =
        ui.Node(content, name, {0.5f, 1}, {0, -band.top}, {0, band.height}, {0.5f, 1});
    // The node was made with a single anchor point; spreading the anchors over the top edge makes
    // it follow the content's width.
    node->transform().SetAnchors({0, 1}, {1, 1});
    // With spread anchors the width here is a difference from the parent's, so 0 means the full
    // width. The consent dialog's lead, {20, 190}, then runs from 20 to 210 below the content's
    // top, and the next band starts at 230.
    node->transform().SetSizeDelta({0, band.height});
    UI::Text* text = ui.LocalizedLabel(node, key, fontSize, color, TextAnchor::MiddleCenter, bold);
    // A translation too long for its band shrinks, down to 18, and never grows past the size asked
    // for.
    UiFactory::BestFit(text, 18, fontSize);
    return text;
}

// Declared ahead because StatusViews uses it. The default alpha belongs here and may not be
// repeated at the definition.
Color Ink(const UiFactory& ui, float alpha = 1);

// The loading indicator and the no-connection line (with a button that tries again) of a dialog
// whose content comes over the network, `y` above the middle of `area`.
void StatusViews(UiFactory& ui, Transform* area, float y, LoadStatusView& status,
                 void (SdkManager::*retry)()) {
    const SdkDialogLayout layout;
    // Both views are centred on the same spot, so they are meant to show one at a time.
    GameObject* loading = ui.Node(area, "Loading", {0.5f, 0.5f}, {0, y}, layout.loading);
    ui.Spinner(&loading->transform(), "Spinner", {0.5f, 1}, {0, -layout.spinnerTop},
               layout.spinner);
    GameObject* caption = Place(ui, &loading->transform(), "Caption", layout.loadingCaption);
    ui.LocalizedLabel(caption, "Loading...", ui.theme().fontBody, Ink(ui, 0.6f));
    GameObject* failed = ui.Node(area, "NoConnection", {0.5f, 0.5f}, {0, y}, layout.failed);
    ui.Icon(Place(ui, &failed->transform(), "Icon", layout.failedIcon), IconKind::Close)
        ->SetColor(Color::Hex(0xB9BCE6));
    GameObject* line = Place(ui, &failed->transform(), "Text", layout.failedText);
    ui.LocalizedLabel(line, "No connection. This needs the internet; try again later.",
                      ui.theme().fontBody, Ink(ui, 0.75f));
    const UiPlace& at = layout.tryAgain;
    UI::Button* again = SoundButton::On(ui.LocalizedTextButton(
        &failed->transform(), "TryAgainButton", "Try Again", ButtonStyle::Primary, at.anchor,
        at.position, at.size, IconKind::Replay));
    UiFactory::FitLabel(again);
    // `retry` points to the manager's own method for showing the dialog, so trying again takes the
    // same road as opening it: the promotion passes ShowPromotionPopup, the list of games
    // ShowMoreGamesPopup.
    again->onClick.Subscribe([retry] { OnManager([retry](SdkManager& m) { (m.*retry)(); }); });
    // The caller still has to list the dialog's own nodes in status.content; this function knows
    // just its two views.
    status.loading = loading;
    status.failed = failed;
    loading->SetActive(false);
    failed->SetActive(false);
}

// Works on a copy, so the theme's colour stays as it is. The alpha replaces the one in the theme
// and is not multiplied with it.
Color Ink(const UiFactory& ui, float alpha) {
    Color c = ui.theme().textOnLight;
    c.a = alpha;
    return c;
}

// Yes on the right, no on the left, along the content's bottom edge.
std::pair<UI::Button*, UI::Button*> YesNo(UiFactory& ui, Transform* content,
                                          const std::string& prefix, const std::string& yesKey,
                                          const std::string& noKey,
                                          ButtonStyle yesStyle = ButtonStyle::Primary,
                                          ButtonStyle noStyle = ButtonStyle::Secondary) {
    // Node names come from `prefix`, as in "RateYesButton"; the consent and support dialogs rename
    // theirs afterwards.
    const SdkDialogLayout layout;
    // HalfButtonAt gives the button's middle: x is 330 / 2 + 14 = 179 and y is 132 / 2 + 8 = 74.
    // The no button mirrors it at -179, which leaves 28 between the two.
    UI::Button* yes = SoundButton::On(
        ui.LocalizedTextButton(content, prefix + "YesButton", yesKey, yesStyle, {0.5f, 0},
                               layout.HalfButtonAt(1), layout.halfButton));
    UI::Button* no = SoundButton::On(
        ui.LocalizedTextButton(content, prefix + "NoButton", noKey, noStyle, {0.5f, 0},
                               layout.HalfButtonAt(-1), layout.halfButton));
    return {yes, no};
}

// `cancelled` is passed on to Hide as it stands. "Later" and "Cancel" pass true; the exit dialog's
// "No" passes false. The popup is checked at the tap, as it may be gone by then.
template <class P>
void HideOnClick(UI::Button* button, P* popup, bool cancelled) {
    Ref<P> self(popup);
    button->onClick.Subscribe([self, cancelled] {
        if (self) self->Hide(cancelled);
    });
}

// The result may be dropped: the consent and more-games dialogs keep it in their closeButton
// field, the promotion has no use for it.
UI::Button* NamedClose(InterfaceContext& sdk, const PopupCard& card, Popup& popup,
                       const std::string& name) {
    UI::Button* close = SoundButton::On(PopupUi::CloseButton(sdk, card, popup));
    close->gameObject().SetName(name);
    return close;
}

// Both answers go to the consent manager through the buttons at the bottom. The close button gets
// no handler here that records an answer.
ConsentPopup* BuildConsent(InterfaceContext& sdk) {
    UiFactory& ui = sdk.ui;
    const ConsentLayout layout;
    PopupCard card = Card(sdk, "sdk_consent", "Your Privacy", layout.card);
    auto* popup = Attach<ConsentPopup>(card);
    Transform* body = card.content;
    popup->closeButton = NamedClose(sdk, card, *popup, "ConsentCloseButton");
    const int body1 = ui.theme().fontBody;
    popup->text1 = Paragraph(
        ui, body, "Text1", "We use your data to show you personalised ads and to improve the game.",
        layout.lead, body1 + 4, Ink(ui), true);
    popup->text2 =
        Paragraph(ui, body, "Text2", "You can change your choice at any time in the settings.",
                  layout.choice, body1, Ink(ui, 0.8f));
    popup->text3 =
        Paragraph(ui, body, "Text3", "Read our privacy policy to learn how we use your data.",
                  layout.policy, body1, Ink(ui, 0.8f));
    popup->privacyButton = SoundButton::On(ui.LocalizedTextButton(
        body, "ConsentPrivacyButton", "Privacy Policy", ButtonStyle::Secondary, {0.5f, 1},
        {0, -layout.privacyTop}, SdkDialogLayout().wideButton));
    // This handler does not hide the dialog, so the player can still answer after reading the
    // policy.
    popup->privacyButton->onClick.Subscribe(
        [] { OnManager([](SdkManager& m) { m.ShowPrivacyPolicy(); }); });
    auto [agree, disagree] = YesNo(ui, body, "Consent", "Agree", "Disagree");
    agree->gameObject().SetName("ConsentAgreeButton");
    disagree->gameObject().SetName("ConsentDisagreeButton");
    popup->agreeButton = agree;
    popup->disagreeButton = disagree;
    Ref<ConsentPopup> self(popup);
    // Both buttons share one handler and differ in the answer they store.
    for (auto [button, answer] : {std::pair{agree, true}, std::pair{disagree, false}}) {
        bool allow = answer;  // clang 14 cannot capture a structured binding
        button->onClick.Subscribe([self, allow] {
            // The two checks are independent: without a consent manager there is nowhere to store
            // the answer, yet the dialog still closes.
            if (Quillon::Sdk::ConsentManager* consent = SdkManager::ConsentManager())
                consent->SetAllowPersonalizedAds(allow);
            // A refusal is an answer too, so both buttons hide the dialog as not cancelled.
            if (self) self->Hide(false);
        });
    }
    return popup;
}

// An entry of the exit prompt's promotion panel: the app's icon as a button.
Prefab PanelItemPrefab(SpritePtr placeholder, float size) {
    Prefab prefab;
    prefab.name = "PromotionPanelItem";
    prefab.isRect = true;
    // The function runs for each entry made, long after this call has returned, so it holds the
    // sprite and the size by value.
    prefab.build = [placeholder, size](GameObject& root) {
        // Anchored to the middle of its parent, so an entry's position counts from the centre of
        // the list.
        root.transform().SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
        root.transform().SetSizeDelta({size, size});
        auto* image = root.AddComponent<UI::Image>();
        image->SetSprite(placeholder);
        image->SetPreserveAspect(true);
        auto* item = root.AddComponent<PromotionPanelItem>();
        item->icon = image;
        OpenAppLinkOnTap(root, image, item);
    };
    return prefab;
}

// From top to bottom: the question, the promoted apps under their caption, the more-games button,
// then yes and no. Yes leaves the game through the manager, while no just hides the dialog. The
// part with the promoted apps can drop out, which is arranged last because it needs the nodes
// built before it.
ExitGamePopup* BuildExit(InterfaceContext& sdk, SpritePtr defaultIcon) {
    UiFactory& ui = sdk.ui;
    const ExitLayout layout;
    PopupCard card = Card(sdk, "sdk_exit_game", "Exit", layout.card);
    auto* popup = Attach<ExitGamePopup>(card);
    Transform* body = card.content;
    Paragraph(ui, body, "Question", "Do you want to exit the game?", layout.question,
              ui.theme().fontHeading - 6, Ink(ui), true);
    UI::Text* caption = Paragraph(ui, body, "PromotionCaption", "Try our other games",
                                  layout.caption, ui.theme().fontSmall, Ink(ui, 0.7f));

    GameObject* panelNode = ui.Node(body, "PromotionPanel", {0.5f, 1}, {0, -layout.panelTop},
                                    layout.Panel(), {0.5f, 1});
    auto* panel = panelNode->AddComponent<PromotionPanel>();
    GameObject* list =
        ui.Node(&panelNode->transform(), "List", {0.5f, 0.5f}, {0, 0}, layout.Panel());
    panel->listContent = &list->transform();
    panel->appItemPrefab = PanelItemPrefab(defaultIcon, layout.icon);
    // The template comes from the same prefab as the other entries and is itself a child of the
    // list, so a change to the prefab's look reaches both.
    panel->templateAppItem =
        Instantiate<PromotionPanelItem>(panel->appItemPrefab, &list->transform());
    // Entries stand 176 + 60 = 236 apart, so two of them span 236 + 176 = 412 of the panel's 700.
    panel->maxItems = 2;
    panel->itemSpacing = layout.ItemSpacing();
    popup->promotionPanel = panel;

    popup->moreGamesButton = SoundButton::On(ui.LocalizedTextButton(
        body, "ExitMoreGamesButton", "More Games", ButtonStyle::Secondary, {0.5f, 1},
        {0, -layout.moreGamesTop}, SdkDialogLayout().wideButton, IconKind::MoreGames));
    popup->moreGamesButton->onClick.Subscribe(
        [] { OnManager([](SdkManager& m) { m.ShowMoreGamesPopup(); }); });
    // Leaving is the exception here, so staying wears the main colour.
    auto [yes, no] =
        YesNo(ui, body, "Exit", "Yes", "No", ButtonStyle::Accent, ButtonStyle::Primary);
    popup->yesButton = yes;
    popup->noButton = no;
    yes->onClick.Subscribe([] { OnManager([](SdkManager& m) { m.RealExitGame(); }); });
    HideOnClick(no, popup, false);

    // The condition is asked after this function has returned, when the list of apps may have
    // changed, so it holds a Ref. A panel that is gone counts as one without apps.
    Ref<PromotionPanel> promoted(panel);
    // Without promoted apps the card is 730 high instead of 980. The first list names the nodes
    // that belong to the promotion, the second what stands below them.
    PopupUi::Collapsing(sdk, card, layout.shortHeight,
                        [promoted] { return !promoted || promoted->appInfos.empty(); },
                        {&caption->gameObject(), panelNode},
                        {&popup->moreGamesButton->transform()});
    return popup;
}

// Choosing and sending are two steps: a tap on a star calls Rate with its value, and the yes
// button then submits the rating. "Later" hides the dialog as cancelled and submits nothing.
RatePopup* BuildRate(InterfaceContext& sdk) {
    UiFactory& ui = sdk.ui;
    const RateLayout layout;
    PopupCard card = Card(sdk, "sdk_rate", "Rate the game", layout.card);
    auto* popup = Attach<RatePopup>(card);
    Transform* body = card.content;
    Paragraph(ui, body, "Question", "Do you enjoy playing?", layout.question,
              ui.theme().fontHeading - 4, Ink(ui), true);
    Paragraph(ui, body, "Hint", "Tap a star to rate", layout.hint, ui.theme().fontSmall,
              Ink(ui, 0.7f));

    GameObject* row =
        ui.Node(body, "Stars", {0.5f, 1}, {0, -layout.starsTop}, layout.Stars(), {0.5f, 1});
    Ref<RatePopup> self(popup);
    // Values run from 1 to 5, and StarX centres them on the third: (1 - 3) * 148 = -296 for the
    // first star, 0 for the third, 296 for the fifth.
    for (int value = 1; value <= 5; ++value) {
        const Vector2 size{layout.star, layout.star};
        GameObject* star = ui.Node(&row->transform(), "RateStar" + std::to_string(value),
                                   {0.5f, 0.5f}, {layout.StarX(value), 0}, size);
        UI::Image* empty = ui.Icon(star, IconKind::StarEmpty);
        empty->SetColor(Color::Hex(0xC3C6EA));
        // The button is hit through this image, so it has to take raycasts.
        empty->SetRaycastTarget(true);
        // The first child: the filled star.
        GameObject* filled = ui.Node(&star->transform(), "Filled", {0.5f, 0.5f}, {0, 0}, size);
        ui.Icon(filled, IconKind::Star)->SetColor(ui.theme().textAccent);
        auto* button = star->AddComponent<UI::Button>();
        button->SetTransition(UI::Transition::Scale);
        button->SetTargetGraphic(empty);
        SoundButton::On(button)->onClick.Subscribe([self, value] {
            if (self) self->Rate(value);
        });
        // Added in order of value, so the star for `value` is at index value - 1.
        popup->stars.emplace_back(button);
    }
    auto [yes, no] = YesNo(ui, body, "Rate", "Rate Now", "Later");
    popup->yesButton = yes;
    popup->noButton = no;
    yes->onClick.Subscribe([self] {
        if (!self) return;
        // The rating is submitted while the dialog is still up; hiding comes after it.
        self->SubmitRating();
        self->Hide(false);
    });
    HideOnClick(no, popup, true);
    return popup;
}

// The stars here are decoration and have no buttons. Yes asks the manager to open the rating in
// the store, and "Later" hides the dialog as cancelled.
RateInStorePopup* BuildRateInStore(InterfaceContext& sdk) {
    UiFactory& ui = sdk.ui;
    const RateInStoreLayout layout;
    PopupCard card = Card(sdk, "sdk_rate_in_store", "Rate Us", layout.card);
    auto* popup = Attach<RateInStorePopup>(card);
    Transform* body = card.content;
    GameObject* heart = ui.Node(body, "Stars", {0.5f, 1}, {0, -layout.starsTop}, layout.Stars());
    // StarAt puts the stars at x = -110, 0 and 110. The middle one is 110 in size and raised by
    // 14, the outer two are 88.
    for (int i = 0; i < 3; ++i) {
        const float size = layout.StarSize(i);
        GameObject* star =
            ui.Node(&heart->transform(), "Star", {0.5f, 0.5f}, layout.StarAt(i), {size, size});
        ui.Icon(star, IconKind::Star)->SetColor(ui.theme().textAccent);
    }
    popup->text = Paragraph(ui, body, "Text", "Would you like to rate us in the store?",
                            layout.text, ui.theme().fontBody + 6, Ink(ui), true);
    auto [yes, no] = YesNo(ui, body, "RateInStore", "Rate Now", "Later");
    popup->yesButton = yes;
    popup->noButton = no;
    Ref<RateInStorePopup> self(popup);
    yes->onClick.Subscribe([self] {
        // The dialog closes below even when there is no manager to take the request.
        OnManager([](SdkManager& m) { m.RateAppInStore(); });
        if (self) self->Hide(false);
    });
    HideOnClick(no, popup, true);
    return popup;
}

// A text field on a dark panel, with a localized placeholder.
UI::InputField* Field(UiFactory& ui, Transform* parent, const std::string& name,
                      const std::string& placeholderKey, float top, Vector2 size, float inset) {
    GameObject* node = ui.Node(parent, name, {0.5f, 1}, {0, -top}, size, {0.5f, 1});
    const int w = ui.Pixels(size.x), h = ui.Pixels(size.y);
    // The face's name includes the field's: the two fields of the support dialog differ in height
    // (112 and 300), so each needs a picture of its own.
    UI::Image* face = ui.Picture(node, ui.Sprite(name + "_face", w, h, [w, h](const ArtFactory& a) {
        return a.BoardPanel(w, h);
    }));
    face->SetRaycastTarget(true);
    // Text and placeholder use the same inset and alignment, so typing starts exactly where the
    // hint stood.
    GameObject* textNode = ui.Fill(&node->transform(), "Text", inset);
    UI::Text* text = ui.Label(textNode, "", ui.theme().fontBody, ui.theme().textPrimary,
                              TextAnchor::UpperLeft, false);
    GameObject* hintNode = ui.Fill(&node->transform(), "Placeholder", inset);
    UI::Text* hint = ui.LocalizedLabel(hintNode, placeholderKey, ui.theme().fontBody,
                                       ui.theme().textSecondary, TextAnchor::UpperLeft, false);
    // Added after the face, the text and the hint exist, as it has to be pointed at all three.
    auto* field = node->AddComponent<UI::InputField>();
    field->SetTargetGraphic(face);
    field->SetTextComponent(text);
    field->SetPlaceholder(hint);
    field->SetCaretColor(ui.theme().textPrimary);
    // Applies to the subject and the message alike, since both are made here.
    field->SetCharacterLimit(200);
    return field;
}

// Two labelled fields above send and cancel. Sending reads both fields and may leave the dialog
// open; cancelling hides it as cancelled.
SupportPopup* BuildSupport(InterfaceContext& sdk) {
    UiFactory& ui = sdk.ui;
    const SupportLayout layout;
    PopupCard card = Card(sdk, "sdk_support", "Contact Support", layout.card);
    auto* popup = Attach<SupportPopup>(card);
    Transform* body = card.content;
    // Measured from the content's top, the subject's label runs from 10 to 66 and its field from
    // 70 to 182; the message's label runs from 210 to 266 and its field from 270 to 570.
    GameObject* subjectLabel = ui.Node(body, "SubjectLabel", {0.5f, 1},
                                       {0, -layout.subjectLabelTop}, layout.Label(), {0.5f, 1});
    ui.LocalizedLabel(subjectLabel, "Subject", ui.theme().fontSmall, Ink(ui, 0.75f),
                      TextAnchor::MiddleLeft);
    popup->subject = Field(ui, body, "SupportSubject", "Subject", layout.subjectTop, layout.line,
                           layout.fieldTextInset);
    GameObject* messageLabel = ui.Node(body, "MessageLabel", {0.5f, 1},
                                       {0, -layout.messageLabelTop}, layout.Label(), {0.5f, 1});
    ui.LocalizedLabel(messageLabel, "Message", ui.theme().fontSmall, Ink(ui, 0.75f),
                      TextAnchor::MiddleLeft);
    popup->content = Field(ui, body, "SupportMessage", "Describe your problem", layout.messageTop,
                           layout.Message(), layout.fieldTextInset);
    auto [send, cancel] = YesNo(ui, body, "Support", "Send", "Cancel");
    send->gameObject().SetName("SupportSendButton");
    cancel->gameObject().SetName("SupportCancelButton");
    popup->sendButton = send;
    popup->cancelButton = cancel;
    Ref<SupportPopup> self(popup);
    send->onClick.Subscribe([self] {
        if (!self) return;
        // Taken before Send, so that closing depends on what stood in the fields at the tap,
        // whatever Send does to them. Send is called in either case: with both fields empty the
        // dialog stays open, with one filled it closes.
        const bool empty = self->subject->text().empty() && self->content->text().empty();
        self->Send();
        if (!empty) self->Hide(false);
    });
    HideOnClick(cancel, popup, true);
    return popup;
}

// One app with its icon, a line of text and two buttons. As the app comes over the network, the
// dialog also carries the loading and no-connection views, which take the place of all four.
PromotionPopup* BuildPromotion(InterfaceContext& sdk, SpritePtr defaultIcon) {
    UiFactory& ui = sdk.ui;
    const PromotionLayout layout;
    PopupCard card = Card(sdk, "sdk_promotion", "More Games", layout.card);
    auto* popup = Attach<PromotionPopup>(card);
    Transform* body = card.content;
    GameObject* icon = Place(ui, body, "Icon", layout.icon);
    popup->icon = ui.Picture(icon, defaultIcon);
    popup->icon->SetPreserveAspect(true);
    popup->text =
        Paragraph(ui, body, "Text", "Try {0}!", layout.text, ui.theme().fontHeading, Ink(ui), true);
    auto [yes, no] = YesNo(ui, body, "Promotion", "Download", "Later");
    popup->yesButton = yes;
    popup->noButton = no;
    // While the dialog waits or has nothing to offer, only the close button closes it.
    NamedClose(sdk, card, *popup, "PromotionCloseButton");
    StatusViews(ui, body, 0, popup->status, &SdkManager::ShowPromotionPopup);
    // The status views are centred over the same area, so these nodes have to give way while one
    // of them shows. A node added to the offer belongs in this list too, or it would stay visible
    // behind them.
    popup->status.content = {Ref<GameObject>(icon), Ref<GameObject>(&popup->text->gameObject()),
                             Ref<GameObject>(&yes->gameObject()),
                             Ref<GameObject>(&no->gameObject())};
    Ref<PromotionPopup> self(popup);
    yes->onClick.Subscribe([self] {
        if (!self) return;
        // The link is opened first, while the dialog still stands for the app it offers.
        self->OpenAppLink();
        self->Hide(false);
    });
    HideOnClick(no, popup, true);
    return popup;
}

// The look of a more-games entry, drawn once and shared by every entry the prefab makes.
struct RowArt {
    // The colours and sizes are taken from the theme beforehand, because a prefab's build function
    // receives just the root object and has no UiFactory to ask.
    SpritePtr face, placeholder, ribbon;
    Color ink, dim, plain, onRibbon, ribbon1, ribbon2;
    int nameSize, lineSize;
};

// Makes the prefab for one row: the face, which is also the button, then the icon, the two lines
// of text, two ribbons and the status word. Children are created in drawing order, back to front.
Prefab RowPrefab(const RowArt& art) {
    Prefab prefab;
    prefab.name = "MoreGamesItem";
    prefab.isRect = true;
    // `art` is copied into the function, since rows are built after the caller's own copy is gone.
    prefab.build = [art](GameObject& root) {
        const MoreGamesLayout layout;
        World& world = root.world();
        Transform& t = root.transform();
        // Anchor and pivot both sit at the top middle, so a row hangs from the top of the list and
        // its y is that of its upper edge.
        t.SetAnchors({0.5f, 1}, {0.5f, 1});
        t.SetPivot({0.5f, 1});
        t.SetSizeDelta(layout.row);
        // Places a node as Place does elsewhere, but through the root's world. Both anchors are
        // the same point, so the size delta is the size itself.
        auto node = [&world](Transform* parent, const char* name, const UiPlace& place) {
            GameObject* go = world.CreateUIObject(name, parent);
            go->transform().SetAnchors(place.anchor, place.anchor);
            go->transform().SetPivot(place.pivot);
            go->transform().SetSizeDelta(place.size);
            go->transform().SetAnchoredPosition(place.position);
            return go;
        };
        auto label = [](GameObject* go, int size, Color color, bool bold, TextAnchor anchor) {
            auto* text = go->AddComponent<UI::Text>();
            text->SetFontSize(size);
            text->SetColor(color);
            text->SetFontStyle(bold ? UI::FontStyle::Bold : UI::FontStyle::Normal);
            text->SetAlignment(anchor);
            // Texts and pictures on the row ignore raycasts, so a tap on them lands on the face
            // beneath, which is the button's target.
            text->SetRaycastTarget(false);
            // One line each: a long word shrinks rather than breaks.
            text->SetHorizontalOverflow(UI::HorizontalWrapMode::Overflow);
            UiFactory::BestFit(text, 14, size);
            return text;
        };
        auto* face = root.AddComponent<UI::Image>();
        face->SetSprite(art.face);
        auto* item = root.AddComponent<MoreGamesAppItem>();
        // The lip is 196 * 0.06 = 11.76 high, and the contents are centred that much higher to sit
        // on the face. The icon's middle is at x = 24 + 148 / 2 = 98.
        GameObject* icon = node(&t, "Icon", layout.Icon());
        item->icon = icon->AddComponent<UI::Image>();
        item->icon->SetSprite(art.placeholder);
        item->icon->SetPreserveAspect(true);
        item->icon->SetRaycastTarget(false);
        // Starts at x = 24 + 24 + 148 = 196, right of the icon, and at y = 11.76 + 34 = 45.76
        // above the middle; the description's y is 11.76 - 30 = -18.24.
        item->nameText = label(node(&t, "Name", layout.Name()), art.nameSize, art.ink, true,
                               TextAnchor::MiddleLeft);
        item->description = label(node(&t, "Description", layout.Description()), art.lineSize,
                                  art.dim, false, TextAnchor::MiddleLeft);
        // Both ribbons lie in the same place and share one sprite, differing in tint. They start
        // switched off, so a row without a ribbon needs nothing done.
        for (int style = 1; style <= 2; ++style) {
            GameObject* ribbon = node(&t, style == 1 ? "Banner1" : "Banner2", layout.ribbon);
            auto* image = ribbon->AddComponent<UI::Image>();
            image->SetSprite(art.ribbon);
            image->SetColor(style == 1 ? art.ribbon1 : art.ribbon2);
            image->SetRaycastTarget(false);
            (style == 1 ? item->banner1 : item->banner2) = image;
            ribbon->SetActive(false);
        }
        // Created after the ribbons, so the word is drawn over them.
        item->status = label(node(&t, "Status", layout.status), art.lineSize, art.plain, true,
                             TextAnchor::MiddleCenter);
        // The first colour is for a word on the bare row, the other two for a word on the first or
        // second ribbon.
        item->defaultColor = art.plain;
        item->color1 = art.onRibbon;
        item->color2 = art.onRibbon;
        OpenAppLinkOnTap(root, face, item);
    };
    return prefab;
}

// A scrolling list of rows under the card's title. The list gives way to the loading and
// no-connection views until the apps have arrived; the close button is not part of it and stays.
MoreGamesPopup* BuildMoreGames(InterfaceContext& sdk, SpritePtr defaultIcon) {
    UiFactory& ui = sdk.ui;
    const MoreGamesLayout layout;
    PopupCard card = Card(sdk, "sdk_more_games", "More Games", layout.card);
    auto* popup = Attach<MoreGamesPopup>(card);
    popup->closeButton = NamedClose(sdk, card, *popup, "MoreGamesCloseButton");

    GameObject* view = ui.Fill(card.content, "List");
    // The view fills the content and then reaches kListRise above its top edge.
    view->transform().SetOffsetMax({0, PopupUi::kListRise});
    UI::ScrollRect* scroll = nullptr;
    // ScrollList returns the node that the rows go under and hands back the scroll rect through
    // its last argument.
    Transform* content = PopupUi::ScrollList(ui, view, scroll);
    popup->listContent = content;
    popup->viewport = &view->transform();
    popup->scrollRect = scroll;
    StatusViews(ui, card.content, 0, popup->status, &SdkManager::ShowMoreGamesPopup);
    popup->status.content = {Ref<GameObject>(view)};

    const Theme& theme = ui.theme();
    RowArt art;
    const int rowW = ui.Pixels(layout.row.x), rowH = ui.Pixels(layout.row.y);
    art.face = ui.Sprite("sdk_more_games_row", rowW, rowH, [rowW, rowH](const ArtFactory& a) {
        return a.Button(ButtonStyle::Secondary, rowW, rowH);
    });
    art.placeholder = std::move(defaultIcon);
    const int ribbonW = ui.Pixels(layout.ribbon.size.x), ribbonH = ui.Pixels(layout.ribbon.size.y);
    art.ribbon =
        ui.Sprite("sdk_more_games_ribbon", ribbonW, ribbonH,
                  [ribbonW, ribbonH](const ArtFactory& a) { return a.Ribbon(ribbonW, ribbonH); });
    art.ink = theme.textPrimary;
    art.dim = Color(1, 1, 1, 0.85f);
    art.plain = theme.textAccent;
    art.onRibbon = theme.textPrimary;
    // White leaves the ribbon as drawn; the second style tints the same sprite with the accent
    // colour.
    art.ribbon1 = Color::white();
    art.ribbon2 = theme.buttonAccent;
    art.nameSize = theme.fontHeading - 12;
    art.lineSize = theme.fontSmall - 2;
    popup->appItemPrefab = RowPrefab(art);
    // As in the exit dialog, the template is made from the prefab and sits in the list from the
    // start. Rows are 196 + 22 = 218 apart.
    popup->templateAppItem = Instantiate<MoreGamesAppItem>(popup->appItemPrefab, content);
    popup->itemSpacing = layout.ItemSpacing();
    return popup;
}

// The rotating promoted app, beside the more-games button in the home screen's top-right corner
// (under it, it stood on the logo).
void BuildPromotionIcon(UiFactory& ui, Quillon::Common::Screen& menu, SpritePtr defaultIcon) {
    // The screen itself is the fallback. A direct child named "SafeArea" is preferred, so that the
    // icon keeps to the same bounds as what lies in it; deeper descendants are not searched.
    Transform* parent = &menu.transform();
    for (Transform* child : menu.transform().children()) {
        if (child->gameObject().name() == "SafeArea") parent = child;
    }
    // The place is worked out from the home layout's corner inset and button size, so the icon
    // moves along when those change.
    GameObject* node =
        Place(ui, parent, "PromotionAppIcon", PromotionIconLayout().Place(HomeLayout()));
    // Off while the component is added, as with the cards: its creation step then finds the icon
    // already set.
    node->SetActive(false);
    UI::Image* image = ui.Picture(node, std::move(defaultIcon));
    image->SetPreserveAspect(true);
    auto* icon = node->AddComponent<PromotionAppIcon>();
    icon->icon = image;
    OpenAppLinkOnTap(*node, image, icon);
    node->SetActive(true);
}

void InstallGameHooks(Quillon::Common::Screen* menu) {
    // Set even when there is no menu screen. The source asks for the manager each time and answers
    // with no value when none is running.
    MoreGamesButton::SetOpenDaysSource([]() -> std::optional<int> {
        SdkManager* manager = SdkManager::Instance();
        // The optional is spelled out because a plain int and nullopt have no common type for the
        // two branches.
        return manager ? std::optional<int>(manager->OpenDays()) : std::nullopt;
    });
    if (menu == nullptr) return;
    // `true` includes children that are switched off, so a button hidden at this moment still gets
    // its handler.
    for (MoreGamesButton* more :
         menu->gameObject().GetComponentsInChildren<MoreGamesButton>(true)) {
        if (auto* button = more->GetComponent<UI::Button>()) {
            button->onClick.Subscribe(
                [] { OnManager([](SdkManager& m) { m.ShowMoreGamesPopup(); }); });
        }
    }
}

}  // namespace

// The order matters: the layer and the default icon come first because the dialogs need them, then
// the dialogs, then their switching on, and last the manager gets the canvas. The home screen's
// parts follow.
void SdkUi::Build(InterfaceContext& context) {
    UiFactory& ui = context.ui;
    World* world = World::Current();
    SdkManager* manager = world ? world->FindObjectOfType<SdkManager>() : nullptr;
    if (manager == nullptr) {
        Log::Warning("[SdkUi] No SdkManager in the scene: the SDK's dialogs are left out");
        return;
    }
    // Between the game's popups and the overlay of notices and touch markers.
    Transform* frame = context.overlay->parent();
    GameObject* layer = ui.Fill(frame, "SdkCanvas");
    // Taking over the overlay's index puts the layer right before it, so the overlay still draws
    // on top.
    layer->transform().SetSiblingIndex(context.overlay->GetSiblingIndex());
    // A copy that differs in its popups node: the cards built from it land on the SDK's layer, and
    // the game's own context is left alone.
    InterfaceContext sdk = context;
    sdk.popups = &layer->transform();

    const int iconPx = ui.Pixels(PromotionIconLayout().defaultIcon);
    // The drawing function carries its own copies of the art factory and the size, as it may run
    // after this call. The manager and the dialogs share the one texture.
    auto icon = std::make_shared<Texture>(
        "sdk_default_icon", iconPx, iconPx,
        [art = ui.art(), iconPx] { return art.Block(art.theme().buttonSecondary, iconPx); });
    manager->defaultIconTexture = icon;
    const SpritePtr defaultIcon = Sprite::Create(icon, {0.5f, 0.5f});

    auto* canvas = layer->AddComponent<SdkCanvas>();
    // The negative inset extends the panel 4000 units past the layer on each side, so it also
    // covers what lies outside the frame. Made before the dialogs, it lies beneath them.
    GameObject* modal = ui.Fill(&layer->transform(), "ModalPanel", -4000);
    ui.Tint(modal, Color(0, 0, 0, 0), true);
    canvas->modalPanel = modal->AddComponent<ModalPanel>();
    // Later siblings draw on top: what one dialog opens lies above it.
    canvas->exitGamePopup = BuildExit(sdk, defaultIcon);
    canvas->consentPopup = BuildConsent(sdk);
    canvas->ratePopup = BuildRate(sdk);
    canvas->rateInStorePopup = BuildRateInStore(sdk);
    canvas->supportPopup = BuildSupport(sdk);
    canvas->promotionPopup = BuildPromotion(sdk, defaultIcon);
    canvas->moreGamesPopup = BuildMoreGames(sdk, defaultIcon);
    // The creation steps run here, with the fields in place. A dialog that NamedDialogs did not
    // list would stay switched off.
    for (const auto& [name, dialog] : canvas->NamedDialogs()) dialog->gameObject().SetActive(true);
    manager->sdkCanvas = canvas;

    Quillon::Common::Screen* menu = nullptr;
    for (const auto& screen : context.screenManager.screens) {
        // The list may hold empty entries, so each is checked before its id is read. Without a
        // "menu" screen the promoted icon is left out, while the hooks are still installed.
        if (screen && screen->Id() == "menu") menu = screen.get();
    }
    if (menu) BuildPromotionIcon(ui, *menu, defaultIcon);
    InstallGameHooks(menu);
}
