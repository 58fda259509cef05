#pragma once
// The small builders the meta-game's popups share: localized and sounded controls, a scrolling
// list, three exclusive tabs, row templates.
#include <array>
#include <functional>
#include <string>

#include "game/scene/ui/MetaArt.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Prefab.h"
#include "platform/engine/Ref.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/ScrollRect.h"
#include "platform/engine/ui/Text.h"
#include "platform/engine/ui/Toggle.h"

struct MetaWidgets {
    static platform::GameObject* Child(UiFactory& ui, platform::GameObject& parent,
                                       const std::string& name, const UiPlace& place) {
        return Place(ui, &parent.transform(), name, place);
    }
    // The text is the translation of its own text, retranslated when the language changes.
    static platform::UI::Text* Localize(platform::UI::Text* text);
    template <class T>
    static void OnClick(platform::UI::Button* button, platform::Ref<T> target,
                        void (T::*handler)()) {
        button->onClick.Subscribe([target, handler] {
            if (target) (target.get()->*handler)();
        });
    }
    // A vertical list that scrolls under a mask; returns the content the rows go into.
    static platform::Transform* ScrollList(UiFactory& ui, platform::GameObject* view,
                                           platform::UI::ScrollRect*& scroll);
    // Three exclusive tabs in a dark pill, their top `y` below the parent's; the chosen one wears
    // a blue face.
    static std::array<platform::UI::Toggle*, 3> Tabs(UiFactory& ui, const MetaArt& art,
                                                     platform::Transform* parent, float y,
                                                     const std::array<const char*, 3>& names,
                                                     const std::array<const char*, 3>& keys);
    // Makes `root` a row of a list (hung from the top middle, `size` big) on `picture`.
    static platform::UI::Image* RowBackground(UiFactory& ui, platform::GameObject& root,
                                              platform::Vector2 size, platform::SpritePtr picture);
    // A template of interface rows, built by `build` each time one is made.
    static platform::Prefab MakePrefab(const std::string& name,
                                       std::function<void(platform::GameObject&)> build);
};
