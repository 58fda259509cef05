#pragma once
// The frame every game popup is built in: a dim backdrop over the whole window that takes every
// touch, and a white card in the middle under a coloured ribbon with the popup's title. The card
// zooms in and out; the backdrop fades with it.
#include <functional>
#include <string>
#include <vector>

#include "platform/engine/AnimationCurve.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Math.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/ScrollRect.h"
#include "platform/engine/ui/Text.h"

struct InterfaceContext;
class UiFactory;
class CollapsingCard;
namespace Quillon::Common {
class Popup;
}

struct PopupCard {
    platform::GameObject* root = nullptr;    // over the popup layer: the Popup component goes here
    platform::Transform* card = nullptr;     // the card, which the show and hide animations scale
    platform::Transform* content = nullptr;  // the card's inside, under the ribbon
    platform::UI::Text* title = nullptr;     // null without a title
};

class PopupUi {
  public:
    // Height of the title ribbon; it straddles the card's top edge.
    static constexpr float kRibbonHeight = 150;
    // Space kept between the card's edge and its content.
    static constexpr float kPadding = 48;
    // How far a scrolling list rises above the content's top, into the room left for the ribbon:
    // a list that starts lower leaves an empty white band under the title.
    static constexpr float kListRise = 48;

    // The frame of popup `id` (the object's name), `size` the card's size in reference units. The
    // title is localized by its key; an empty key leaves the ribbon out.
    static PopupCard MakeCard(InterfaceContext& context, const std::string& id,
                              const std::string& titleKey, platform::Vector2 size);
    // Adds a popup of type P on the frame, gives it the shared look and registers it under `id`.
    template <class P>
    static P* Attach(InterfaceContext& context, const PopupCard& card, const std::string& id) {
        P* popup = card.root->AddComponent<P>();
        Register(context, id, *popup, card);
        return popup;
    }
    // The shared look (zoom in and out on the card, back key closes) and the registry entry; the
    // popup is left closed.
    static void Register(InterfaceContext& context, const std::string& id,
                         Quillon::Common::Popup& popup, const PopupCard& card);
    // A round close button on the card's top-right corner; a tap closes the popup as cancelled.
    static platform::UI::Button* CloseButton(InterfaceContext& context, const PopupCard& card,
                                             Quillon::Common::Popup& popup);
    // Lets the card close up by `shortHeight` while `collapse` holds: `part` is hidden and
    // `below` moves up.
    static CollapsingCard* Collapsing(InterfaceContext& context, const PopupCard& card,
                                      float shortHeight, std::function<bool()> collapse,
                                      std::vector<platform::GameObject*> part,
                                      std::vector<platform::Transform*> below);
    // The card picture's margin for its shadow, in reference units: where its visible edge is.
    static float CardPad(InterfaceContext& context, const PopupCard& card);
    // Eases out without overshoot, so the same curve serves the zoom in and the zoom out.
    static platform::AnimationCurve Curve();
    // A vertical list that scrolls under a mask on `view`; returns the content the rows go into.
    static platform::Transform* ScrollList(UiFactory& ui, platform::GameObject* view,
                                           platform::UI::ScrollRect*& scroll);
};
