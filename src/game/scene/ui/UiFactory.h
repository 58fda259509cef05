#pragma once
#include <functional>
#include <optional>
#include <string>

#include "game/scene/art/ArtFactory.h"
#include "platform/engine/World.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/Text.h"

// Makes the interface's elements in the game's look. Sizes are reference-canvas units; pictures are
// drawn at the pixels those units take on the screen now, so they stay crisp.
class UiFactory {
  public:
    UiFactory(platform::World& world, const ArtFactory& art, float scaleFactor);

    const ArtFactory& art() const { return art_; }
    const Theme& theme() const { return art_.theme(); }
    float scaleFactor() const { return scale_; }
    int Pixels(float units) const;
    // A picture of `width` x `height` pixels that `paint` draws with the factory's art when it is
    // first shown, not now: most of the interface (popups, dialogs) is not seen at start.
    using Paint = std::function<platform::Image(const ArtFactory&)>;
    platform::SpritePtr Sprite(const std::string& name, int width, int height, Paint paint) const;

    // A rectangle: anchored at `anchor` (both anchors), `pivot` at `position`, `size` big.
    platform::GameObject* Node(platform::Transform* parent, const std::string& name,
                               platform::Vector2 anchor, platform::Vector2 position,
                               platform::Vector2 size, platform::Vector2 pivot = {0.5f, 0.5f});
    // A rectangle that fills its parent, inset by `inset` on every side.
    platform::GameObject* Fill(platform::Transform* parent, const std::string& name,
                               float inset = 0);
    platform::UI::Image* Picture(platform::GameObject* node, platform::SpritePtr sprite,
                                 platform::Color color = platform::Color::white());
    platform::UI::Image* Icon(platform::GameObject* node, IconKind kind);
    platform::UI::Text* Label(platform::GameObject* node, const std::string& text, int fontSize,
                              platform::Color color,
                              platform::TextAnchor alignment = platform::TextAnchor::MiddleCenter,
                              bool bold = true);
    // A label whose text is the key's translation, retranslated when the language changes. It
    // shrinks to fit its box (to 60 % of its size), then shows one line cut with an ellipsis.
    platform::UI::Text* LocalizedLabel(
        platform::GameObject* node, const std::string& key, int fontSize, platform::Color color,
        platform::TextAnchor alignment = platform::TextAnchor::MiddleCenter, bool bold = true);
    // A rounded button with an icon, a label or both; presses shrink it briefly. The label keeps
    // clear of the icon and the rounded ends and shrinks to fit there (FitLabel).
    platform::UI::Button* IconButton(platform::Transform* parent, const std::string& name,
                                     IconKind icon, ButtonStyle style, platform::Vector2 anchor,
                                     platform::Vector2 position, float size);
    platform::UI::Button* TextButton(platform::Transform* parent, const std::string& name,
                                     const std::string& label, ButtonStyle style,
                                     platform::Vector2 anchor, platform::Vector2 position,
                                     platform::Vector2 size,
                                     std::optional<IconKind> icon = std::nullopt);

    // TextButton with its label localized by `key`.
    platform::UI::Button* LocalizedTextButton(platform::Transform* parent, const std::string& name,
                                              const std::string& key, ButtonStyle style,
                                              platform::Vector2 anchor, platform::Vector2 position,
                                              platform::Vector2 size,
                                              std::optional<IconKind> icon = std::nullopt);
    // Lets the button's label shrink (down to `minSize`) rather than run over its icon and edges:
    // translations are often longer than the English text.
    static void FitLabel(platform::UI::Button* button, int minSize = 20);
    // Text from a table or from outside: shrinks from `maxSize` (0: its font size) down to
    // `minSize` to fit its box, never parting a word, then shows one line cut with an ellipsis.
    static platform::UI::Text* BestFit(platform::UI::Text* text, int minSize, int maxSize = 0);
    // The first object of that name under `root`, active or not.
    static platform::GameObject* FindByName(platform::Transform& root, const std::string& name);
    // A turning ring that says something is on its way.
    platform::GameObject* Spinner(platform::Transform* parent, const std::string& name,
                                  platform::Vector2 anchor, platform::Vector2 position, float size);
    // A full-rectangle picture of a plain colour that can take touches (a backdrop, a hit area).
    platform::UI::Image* Tint(platform::GameObject* node, platform::Color color,
                              bool raycastTarget);

  private:
    platform::UI::Button* MakeButton(platform::GameObject* node);
    // A grey face while the button cannot be pressed.
    void AddDisabledFace(platform::UI::Button* button, int width, int height);

    platform::World& world_;
    ArtFactory art_;
    float scale_;
};
