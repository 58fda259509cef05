/*
 * Creates the interface's nodes, pictures, labels and buttons from sizes given in reference units.
 * Node and Fill place an element, Picture and Label give it content, and the button methods
 * combine these and finish with MakeButton. Pixels and Sprite share one scale, so pictures are
 * painted at screen resolution yet keep their size in units. Later steps find a button's parts by
 * the child names "Icon" and "Label", so those names must stay in step across the methods.
 */
#include "game/scene/ui/UiFactory.h"

#include <algorithm>
#include <cmath>

#include "common/presentation/UIAnimation.h"
#include "common/services/LocalizedText.h"
#include "game/scene/art/PaintedSprite.h"
#include "game/scene/ui/DisabledFace.h"
#include "platform/engine/Painter.h"

using namespace platform;

// A scale of zero or less becomes 1, because it multiplies every picture size and the pixels per
// unit.
UiFactory::UiFactory(World& world, const ArtFactory& art, float scaleFactor)
    : world_(world), art_(art), scale_(scaleFactor > 0 ? scaleFactor : 1) {}

// Rounds to the nearest pixel and never goes below 4, so even a zero or negative size gives a
// paintable picture. At a scale of 1.5, 40 units become 60 pixels.
int UiFactory::Pixels(float units) const {
    return std::max(4, static_cast<int>(std::lround(units * scale_)));
}

SpritePtr UiFactory::Sprite(const std::string& name, int width, int height, Paint paint) const {
    // One reference unit is scale_ pixels of the picture.
    return PaintedSprite(name, width, height, 100.f * scale_,
                         [art = art_, paint = std::move(paint)] { return paint(art); });
}

// Both anchors sit on one point, which makes `size` the element's real size and `position` an
// offset from that point. Code that reads sizeDelta back, such as Icon and FitLabel, relies on
// this.
GameObject* UiFactory::Node(Transform* parent, const std::string& name, Vector2 anchor,
                            Vector2 position, Vector2 size, Vector2 pivot) {
    GameObject* go = world_.CreateUIObject(name, parent);
    Transform& t = go->transform();
    t.SetAnchors(anchor, anchor);
    t.SetPivot(pivot);
    t.SetSizeDelta(size);
    t.SetAnchoredPosition(position);
    return go;
}

// Follows the parent's size. A positive inset shrinks the element on all four sides, and a
// negative one lets it reach beyond the parent.
GameObject* UiFactory::Fill(Transform* parent, const std::string& name, float inset) {
    GameObject* go = world_.CreateUIObject(name, parent);
    go->transform().StretchToParent();
    go->transform().SetOffsetMin({inset, inset});
    go->transform().SetOffsetMax({-inset, -inset});
    return go;
}

UI::Image* UiFactory::Picture(GameObject* node, SpritePtr sprite, Color color) {
    auto* image = node->AddComponent<UI::Image>();
    image->SetSprite(std::move(sprite));
    image->SetColor(color);
    return image;
}

// Paints a square picture as large as the node's longer side, and keeps its aspect so that an
// oblong node doesn't distort it. The node needs a fixed size: on one made by Fill with no inset,
// sizeDelta is zero and the picture would be only 4 pixels.
UI::Image* UiFactory::Icon(GameObject* node, IconKind kind) {
    const Vector2 size = node->transform().sizeDelta();
    const int px = Pixels(std::max(size.x, size.y));
    UI::Image* image = Picture(node, Sprite(std::string("icon_") + std::string(IconName(kind)), px,
                                            px, [kind, px](const ArtFactory&) {
                                                return ArtFactory::IconWithShadow(kind, px);
                                            }));
    image->SetPreserveAspect(true);
    image->SetRaycastTarget(false);
    return image;
}

UI::Text* UiFactory::Label(GameObject* node, const std::string& text, int fontSize, Color color,
                           TextAnchor alignment, bool bold) {
    auto* label = node->AddComponent<UI::Text>();
    label->SetText(text);
    label->SetFontSize(fontSize);
    label->SetColor(color);
    label->SetAlignment(alignment);
    label->SetFontStyle(bold ? UI::FontStyle::Bold : UI::FontStyle::Normal);
    // Text lets pointer input through, so a press on a label reaches the button under it.
    label->SetRaycastTarget(false);
    return label;
}

// The node's image must be added first, since it is looked up here as the button's target graphic.
UI::Button* UiFactory::MakeButton(GameObject* node) {
    auto* button = node->AddComponent<UI::Button>();
    button->SetTransition(UI::Transition::Scale);
    button->SetTargetGraphic(node->GetComponent<UI::Image>());
    return button;
}

UI::Button* UiFactory::IconButton(Transform* parent, const std::string& name, IconKind icon,
                                  ButtonStyle style, Vector2 anchor, Vector2 position, float size) {
    GameObject* node = Node(parent, name, anchor, position, {size, size});
    const int px = Pixels(size);
    Picture(node, Sprite(name, px, px, [style, px](const ArtFactory& art) {
                return art.RoundButton(style, px);
            }));
    // The glyph takes 56% of the button and sits slightly above the centre: for a size of 100, 56
    // units wide and 2 up.
    GameObject* glyph = Node(&node->transform(), "Icon", {0.5f, 0.5f}, {0, size * 0.02f},
                             {size * 0.56f, size * 0.56f});
    Icon(glyph, icon);
    return MakeButton(node);
}

UI::Button* UiFactory::TextButton(Transform* parent, const std::string& name,
                                  const std::string& label, ButtonStyle style, Vector2 anchor,
                                  Vector2 position, Vector2 size, std::optional<IconKind> icon) {
    GameObject* node = Node(parent, name, anchor, position, size);
    const int w = Pixels(size.x), h = Pixels(size.y);
    Picture(node, Sprite(name, w, h,
                         [style, w, h](const ArtFactory& art) { return art.Button(style, w, h); }));
    // Everything scales with the button's height. At 100 high the icon is 50 wide and centred 55
    // from the left edge, so it covers 30 to 80.
    const float iconSize = size.y * 0.5f;
    float textLeft = 0;
    if (icon) {
        GameObject* glyph = Node(&node->transform(), "Icon", {0, 0.5f},
                                 {size.y * 0.55f, size.y * 0.04f}, {iconSize, iconSize});
        Icon(glyph, *icon);
        textLeft = size.y * 0.5f;
    }
    GameObject* text = Fill(&node->transform(), "Label");
    // Raising only the bottom edge moves the text's centre up by half that amount.
    text->transform().SetOffsetMin({textLeft, size.y * 0.08f});
    Label(text, label, theme().fontButton, theme().textPrimary);
    UI::Button* button = MakeButton(node);
    AddDisabledFace(button, w, h);
    // Clear of the rounded ends and the icon, whatever text it is given.
    FitLabel(button);
    return button;
}

// Hands DisabledFace both pictures to choose from. The button must already carry an image with its
// normal sprite, because that sprite is kept as the usable face. Width and height are in pixels,
// not units, and should match that sprite.
void UiFactory::AddDisabledFace(UI::Button* button, int width, int height) {
    auto* face = button->gameObject().AddComponent<DisabledFace>();
    face->button = button;
    face->face = button->gameObject().GetComponent<UI::Image>();
    face->usable = face->face->sprite();
    face->disabled = Sprite(button->gameObject().name() + "_disabled", width, height,
                            [width, height](const ArtFactory& art) {
                                return art.Button(ButtonStyle::Disabled, width, height);
                            });
}

// A `maxSize` of zero or less means the current font size, so the size must be set before this
// call. Text that doesn't fit even at `minSize` ends in an ellipsis.
UI::Text* UiFactory::BestFit(UI::Text* text, int minSize, int maxSize) {
    text->SetResizeTextForBestFit(true);
    text->SetResizeTextSizes(minSize, maxSize > 0 ? maxSize : text->fontSize());
    text->SetEllipsis(true);
    return text;
}

UI::Text* UiFactory::LocalizedLabel(GameObject* node, const std::string& key, int fontSize,
                                    Color color, TextAnchor alignment, bool bold) {
    UI::Text* label = Label(node, key, fontSize, color, alignment, bold);
    // Lets a long translation shrink to three fifths of the size, but not below 12: 40 may go down
    // to 24, while 18 stops at 12 rather than 10.
    BestFit(label, std::max(12, fontSize * 3 / 5));
    // The tag takes its key from the text already on the element.
    node->AddComponent<Quillon::Common::LocalizedText>();
    return label;
}

UI::Button* UiFactory::LocalizedTextButton(Transform* parent, const std::string& name,
                                           const std::string& key, ButtonStyle style,
                                           Vector2 anchor, Vector2 position, Vector2 size,
                                           std::optional<IconKind> icon) {
    UI::Button* button = TextButton(parent, name, key, style, anchor, position, size, icon);
    // TextButton has already put the key on the label, which is where the tag reads it. The
    // fitting set up there stays on the label, so it also applies to the translated text.
    for (Transform* child : button->transform().children()) {
        if (child->gameObject().name() == "Label")
            child->gameObject().AddComponent<Quillon::Common::LocalizedText>();
    }
    return button;
}

// An image with no sprite, for plain areas of colour. With `raycastTarget` on it also catches
// presses meant for what lies beneath.
UI::Image* UiFactory::Tint(GameObject* node, Color color, bool raycastTarget) {
    auto* image = node->AddComponent<UI::Image>();
    image->SetColor(color);
    image->SetRaycastTarget(raycastTarget);
    return image;
}

// Sets the label's side margins from the button's height, so the button needs a fixed size. At 100
// high the margin is 22; with TextButton's icon the left edge becomes 55 + 25 + 6.6 = 86.6. A
// label already further in keeps its left offset, but the right one is overwritten. Repeating the
// call doesn't move the label again.
void UiFactory::FitLabel(UI::Button* button, int minSize) {
    const float margin = button->transform().sizeDelta().y * 0.22f;
    float left = margin;  // the rounded end, or the icon when there is one
    for (Transform* child : button->transform().children()) {
        if (child->gameObject().name() == "Icon") {
            left = child->anchoredPosition().x + child->sizeDelta().x * 0.5f + margin * 0.3f;
        }
    }
    for (Transform* child : button->transform().children()) {
        if (child->gameObject().name() != "Label") continue;
        auto* label = child->gameObject().GetComponent<UI::Text>();
        if (!label) continue;
        child->SetOffsetMin({std::max(child->offsetMin().x, left), child->offsetMin().y});
        child->SetOffsetMax({-margin, child->offsetMax().y});
        label->SetHorizontalOverflow(UI::HorizontalWrapMode::Overflow);  // one line, shrunk
        BestFit(label, minSize);
    }
}

// Searches depth first, starting with the root itself, and returns the first match or null. With
// repeated names, an earlier branch wins even if its match lies deeper.
GameObject* UiFactory::FindByName(Transform& root, const std::string& name) {
    if (root.gameObject().name() == name) return &root.gameObject();
    for (Transform* child : root.children()) {
        if (GameObject* found = FindByName(*child, name)) return found;
    }
    return nullptr;
}

GameObject* UiFactory::Spinner(Transform* parent, const std::string& name, Vector2 anchor,
                               Vector2 position, float size) {
    GameObject* spinner = Node(parent, name, anchor, position, {size, size});
    const int px = Pixels(size);
    const Color track = Color::Hex(0xE2E4FB), arc = Color::Hex(0x6F5CF0);
    // The pixel size is part of the sprite's name, so spinners of different sizes don't share one.
    Picture(spinner, Sprite("spinner_" + std::to_string(px), px, px,
                            [px, track, arc](const ArtFactory&) {
                                Image picture(px, px);
                                Painter p(picture);
                                const float s = static_cast<float>(px);
                                p.FillRing({s / 2, s / 2}, s * 0.4f, s * 0.12f, track);
                                p.FillArc({s / 2, s / 2}, s * 0.4f, s * 0.12f, -90, 250, arc);
                                return picture;
                            }))
        ->SetRaycastTarget(false);
    // One full turn takes 1.2 seconds and ends at the angle it began with, so the repeat shows no
    // jump. The loop type is set before Play starts it.
    Quillon::Common::UIAnimation* spin =
        Quillon::Common::UIAnimation::RotationZ(spinner->transform(), 0, -360, 1.2f);
    spin->loopType = Quillon::Common::UIAnimation::LoopType::Repeat;
    spin->Play();
    return spinner;
}
