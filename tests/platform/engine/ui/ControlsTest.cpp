/*
 * Works buttons, toggles, sliders and input fields as a user would, with taps, drags and typing
 * sent through the driver at screen positions. Here canvas units equal pixels, so each pointer
 * position can be worked out from the rectangle a control was given. Subscribers fill counters and
 * lists, which lets the tests check how often and in what order changes are reported, besides the
 * state the controls end in. Input takes effect through the driver's frames, and effects that ease
 * over time need several of them before their final look can be compared.
 */
#include "UiFixture.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/CanvasGroup.h"
#include "platform/engine/ui/ElementLocator.h"
#include "platform/engine/ui/InputField.h"
#include "platform/engine/ui/Slider.h"
#include "platform/engine/ui/Text.h"
#include "platform/engine/ui/Toggle.h"
#include "platform/engine/ui/ToggleGroup.h"

namespace uitest {
namespace {

// A button covering x 100 to 300 and y 100 to 180. Tests press its centre, (200, 140).
struct ButtonFixture : UiFixture {
    GameObject* go = Panel("Play", root(), {100, 100, 200, 80});
    UI::Button* button = go->AddComponent<UI::Button>();
    int clicks = 0;
    ButtonFixture() {
        button->onClick.Subscribe([this] { ++clicks; });
    }
};

TEST_F(ButtonFixture, ClicksOnlyWhenInteractable) {
    driver.Tap({200, 140});
    EXPECT_EQ(clicks, 1);

    button->SetInteractable(false);
    driver.Tap({200, 140});
    EXPECT_EQ(clicks, 1);

    button->SetInteractable(true);
    auto* group = go->AddComponent<UI::CanvasGroup>();
    group->SetInteractable(false);  // an enclosing group switches the button off too
    driver.Tap({200, 140});
    EXPECT_EQ(clicks, 1);
    // The button's own flag is still on, so the state reported combines that flag with the groups.
    EXPECT_EQ(button->currentSelectionState(), UI::SelectionState::Disabled);

    group->SetInteractable(true);
    driver.Tap({200, 140});
    EXPECT_EQ(clicks, 2);
}

// The button remembers what its enclosing groups said until something in the world changes: each
// kind of change must reach it.
TEST_F(UiFixture, ButtonSeesEveryChangeOfItsEnclosingGroups) {
    GameObject* outer = Rect("Outer", root(), {0, 0, 540, 960});
    GameObject* inner = Rect("Inner", outer->transform(), {0, 0, 540, 960});
    GameObject* go = Panel("Play", inner->transform(), {100, 100, 200, 80});
    auto* button = go->AddComponent<UI::Button>();
    auto* group = outer->AddComponent<UI::CanvasGroup>();
    // Runs a frame before reading, so the checks below ask only that a change has reached the
    // button by the next frame.
    auto state = [&] {
        driver.Frame();
        return button->currentSelectionState();
    };
    using S = UI::SelectionState;
    EXPECT_EQ(state(), S::Normal);
    group->SetInteractable(false);
    EXPECT_EQ(state(), S::Disabled);

    auto* own = inner->AddComponent<UI::CanvasGroup>();
    own->SetIgnoreParentGroups(true);  // the outer group no longer counts
    EXPECT_EQ(state(), S::Normal);
    own->SetIgnoreParentGroups(false);
    EXPECT_EQ(state(), S::Disabled);

    // Switched off while its object is inactive: nothing is delivered, yet it no longer counts.
    outer->SetActive(false);
    group->SetEnabled(false);
    outer->SetActive(true);
    EXPECT_EQ(state(), S::Normal);
    group->SetEnabled(true);
    EXPECT_EQ(state(), S::Disabled);

    go->transform().SetParent(&root());  // out from under both groups
    EXPECT_EQ(state(), S::Normal);
}

TEST_F(ButtonFixture, PressShowsOnTheButtonAndEasesBack) {
    auto* image = go->GetComponent<UI::Image>();
    driver.Press({200, 140});
    // Enough frames for the easing to finish, so the tint can be compared exactly.
    driver.RunFrames(10);
    EXPECT_EQ(image->tint(), button->colors().pressedColor);
    driver.Release({200, 140});
    driver.RunFrames(10);
    EXPECT_NE(image->tint(), button->colors().pressedColor);

    button->SetTransition(UI::Transition::Scale);
    // Starting from a scale other than 1 shows that the pressed scale multiplies the object's own
    // and does not replace it.
    go->transform().SetLocalScale({2, 2, 1});
    driver.Press({200, 140});
    driver.RunFrames(10);
    EXPECT_NEAR(go->transform().localScale().x, 2 * button->pressedScale(), 1e-4f);
    driver.Release({200, 140});
    // A single frame after the release catches the button on its way back, strictly between the
    // pressed and the resting scale.
    driver.Frame();
    const float easing = go->transform().localScale().x;
    EXPECT_GT(easing, 2 * button->pressedScale());
    EXPECT_LT(easing, 2.f);
    driver.RunFrames(10);
    // The original scale must return exactly, or repeated presses would slowly change the button's
    // size.
    EXPECT_EQ(go->transform().localScale(), (Vector3{2, 2, 1}));
}

TEST_F(UiFixture, ToggleGroupKeepsOneOn) {
    GameObject* groupGo = Rect("Tabs", root(), {0, 0, 540, 100});
    auto* group = groupGo->AddComponent<UI::ToggleGroup>();
    std::vector<UI::Toggle*> toggles;
    std::vector<std::string> changes;
    for (int i = 0; i < 3; ++i) {
        GameObject* go =
            Panel("Tab" + std::to_string(i), groupGo->transform(), {i * 180.f, 0, 180, 100});
        // The tabs lie side by side, 180 units wide each, so (270, 50) is the middle of the second
        // one.
        GameObject* check = Panel("Check", go->transform(), {10, 10, 20, 20});
        auto* t = go->AddComponent<UI::Toggle>();
        t->SetGraphic(check->GetComponent<UI::Image>());
        t->SetGroup(group);
        // The index is captured by value because the loop variable is gone by the time a toggle
        // changes. Entries read like "1+" for the second toggle going on.
        t->onValueChanged.Subscribe(
            [&changes, i](bool on) { changes.push_back(std::to_string(i) + (on ? "+" : "-")); });
        toggles.push_back(t);
    }
    driver.Frame();  // the group turns its first toggle on
    EXPECT_TRUE(toggles[0]->isOn());
    EXPECT_EQ(changes, (std::vector<std::string>{"0+"}));

    driver.Tap({270, 50});
    EXPECT_FALSE(toggles[0]->isOn());
    EXPECT_TRUE(toggles[1]->isOn());
    // The old toggle reports going off before the new one reports going on.
    EXPECT_EQ(changes, (std::vector<std::string>{"0+", "0-", "1+"}));
    // The check mark is hidden through its renderer's alpha.
    EXPECT_EQ(toggles[0]->graphic()->rendererAlpha(), 0.f);
    EXPECT_EQ(toggles[1]->graphic()->rendererAlpha(), 1.f);

    driver.Tap({270, 50});  // the last one on cannot be switched off
    EXPECT_TRUE(toggles[1]->isOn());
    EXPECT_EQ(changes.size(), 3u);

    group->SetAllowSwitchOff(true);
    driver.Tap({270, 50});
    EXPECT_FALSE(group->AnyTogglesOn());

    toggles[2]->SetIsOnWithoutNotify(true);
    EXPECT_TRUE(toggles[2]->isOn());
    // This entry is left from the tap that switched the second toggle off. A notification from the
    // silent change would have put "2+" after it.
    EXPECT_EQ(changes.back(), "1-");
    EXPECT_EQ(group->GetFirstActiveToggle(), toggles[2]);
}

TEST_F(UiFixture, SliderFollowsThePointer) {
    // A 200-unit track at x 100..300 with a fill and a handle inside it.
    GameObject* go = Panel("Volume", root(), {100, 100, 200, 40});
    GameObject* fillArea = Rect("FillArea", go->transform(), {0, 0, 200, 40});
    GameObject* fill = Panel("Fill", fillArea->transform(), {0, 0, 0, 0});
    GameObject* handleArea = Rect("HandleArea", go->transform(), {0, 0, 200, 40});
    GameObject* handle = Panel("Handle", handleArea->transform(), {0, 0, 20, 0});
    // With the pivot in the middle, the handle's centre rather than its edge marks the value.
    handle->transform().SetPivot({0.5f, 0.5f});
    auto* slider = go->AddComponent<UI::Slider>();
    slider->SetMaxValue(10);
    // Whole steps from 0 to 10 over 200 pixels make each step 20 pixels wide.
    slider->SetWholeNumbers(true);
    slider->SetFillRect(&fill->transform());
    slider->SetHandleRect(&handle->transform());
    std::vector<float> values;
    slider->onValueChanged.Subscribe([&](float v) { values.push_back(v); });

    // (162 - 100) / 200 gives 0.31, or 3.1 of 10, which rounds to 3.
    driver.Press({162, 120});  // 31% along
    EXPECT_EQ(slider->value(), 3);
    // At 32% the value still rounds to 3, so this move must not be reported.
    driver.Move({164, 120});  // no drag threshold for a slider
    driver.Move({260, 125});
    EXPECT_EQ(slider->value(), 8);
    driver.Move({900, 125});  // past the end
    EXPECT_EQ(slider->value(), 10);
    driver.Release({900, 125});
    // One entry for each change of value: neither the small move nor the release adds one.
    EXPECT_EQ(values, (std::vector<float>{3, 8, 10}));
    EXPECT_FLOAT_EQ(fill->transform().anchorMax().x, 1.f);

    slider->SetValue(4);
    EXPECT_FLOAT_EQ(fill->transform().anchorMax().x, 0.4f);
    Vector3 c[4];
    handle->transform().GetWorldCorners(c);
    // 40% along a track that starts at 100 and is 200 long is 100 + 80 = 180.
    EXPECT_NEAR((c[0].x + c[2].x) / 2, 180, 1e-3f);

    slider->SetInteractable(false);
    // On a working slider this press would give 9, so an unchanged 4 shows that it was ignored.
    driver.Press({280, 120});
    driver.Release({280, 120});
    EXPECT_EQ(slider->value(), 4);
}

// An input field at x 100 to 400 and y 400 to 460 with separate text and hint objects. The members
// build the components in order, then the constructor connects them and records each finished edit
// and the number of changes.
struct FieldFixture : UiFixture {
    GameObject* go = Panel("Name", root(), {100, 400, 300, 60});
    GameObject* textGo = Rect("Text", go->transform(), {0, 0, 300, 60});
    GameObject* hintGo = Rect("Hint", go->transform(), {0, 0, 300, 60});
    UI::Text* text = textGo->AddComponent<UI::Text>();
    UI::Text* hint = hintGo->AddComponent<UI::Text>();
    UI::InputField* field = go->AddComponent<UI::InputField>();
    std::vector<std::string> ended;
    int changes = 0;
    FieldFixture() {
        field->SetTextComponent(text);
        field->SetPlaceholder(hint);
        field->onEndEdit.Subscribe([this](const std::string& s) { ended.push_back(s); });
        field->onValueChanged.Subscribe([this](const std::string&) { ++changes; });
    }
    // Queued text is handed out when a frame runs, so the two steps belong together.
    void Type(const std::string& s) {
        Input::QueueText(s);
        driver.Frame();
    }
};

TEST_F(FieldFixture, TypingBackspaceAndReturn) {
    Type("ignored");  // not focused yet
    EXPECT_EQ(field->text(), "");
    driver.Tap({200, 430});
    EXPECT_TRUE(field->isFocused());
    EXPECT_EQ(events().currentSelected(), go);

    Type("Zoë\t1");  // control characters are dropped
    EXPECT_EQ(field->text(), "Zoë1");
    EXPECT_EQ(text->text(), "Zoë1");
    EXPECT_FALSE(hint->enabled());
    driver.PressKey(KeyCode::Backspace);
    // The first erasure takes the digit and the second the accented letter, which is two bytes in
    // UTF-8. Removing one byte would leave broken text.
    driver.PressKey(KeyCode::Backspace);
    EXPECT_EQ(field->text(), "Zo");  // the two-byte letter goes whole
    EXPECT_TRUE(text->caret().show);
    EXPECT_EQ(text->caret().index, 2);

    field->SetCharacterLimit(4);
    // Two characters are present and the limit is four, so the first two digits fit and the third
    // is dropped. The whole input counts as a single change.
    Type("123");
    EXPECT_EQ(field->text(), "Zo12");

    driver.PressKey(KeyCode::Return);
    EXPECT_FALSE(field->isFocused());
    EXPECT_EQ(ended, (std::vector<std::string>{"Zo12"}));
    EXPECT_FALSE(text->caret().show);
    // After Return the field no longer has the focus, so typing changes nothing and adds no event.
    Type("x");
    EXPECT_EQ(field->text(), "Zo12");
    EXPECT_EQ(changes, 4);  // "Zoë1", two erasures, "Zo12"
}

TEST_F(FieldFixture, PressElsewhereEndsEditing) {
    driver.Tap({200, 430});
    Type("ab");
    driver.Tap({200, 800});  // empty space
    EXPECT_FALSE(field->isFocused());
    // Pressing empty space also clears the event system's selection, not just the field's focus.
    EXPECT_EQ(events().currentSelected(), nullptr);
    EXPECT_EQ(ended, (std::vector<std::string>{"ab"}));

    field->SetText("");
    // The hint returns as soon as the text is empty, even when code rather than typing emptied it.
    EXPECT_TRUE(hint->enabled());
}

TEST_F(ButtonFixture, LocateElementGivesTheCentreAndWhetherItCanBeReached) {
    auto loc = UI::LocateElement(world, "Play");
    ASSERT_TRUE(loc.has_value());
    EXPECT_NEAR(loc->screenCenter.x, 200, 1e-3f);
    EXPECT_NEAR(loc->screenCenter.y, 140, 1e-3f);
    EXPECT_TRUE(loc->reachable);
    // An unknown name gives an empty result, so callers have to check it before use.
    EXPECT_FALSE(UI::LocateElement(world, "Missing").has_value());

    // Added later under the same parent, the panel lies on top and takes the press at the button's
    // centre. The button is still found, but no longer counts as reachable.
    Panel("Cover", root(), {0, 0, 540, 960});  // a popup over everything
    loc = UI::LocateElement(world, "Play");
    ASSERT_TRUE(loc.has_value());
    EXPECT_FALSE(loc->reachable);
}

}  // namespace
}  // namespace uitest
