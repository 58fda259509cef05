#pragma once
// A single line of editable text. A press focuses it; while focused it takes the typed text,
// Backspace and Delete, the arrow keys, Home and End; Return (or Escape, or a press elsewhere) ends
// editing. It shows its text in textComponent, the placeholder while the text is empty, and a
// blinking caret through the text's caret data.
#include <string>

#include "platform/engine/Event.h"
#include "platform/engine/Ref.h"
#include "platform/engine/ui/Selectable.h"
#include "platform/engine/ui/Text.h"

namespace platform::UI {

class InputField : public Selectable {
  public:
    const std::string& text() const { return text_; }
    void SetText(std::string text) { Set(std::move(text), true); }
    void SetTextWithoutNotify(std::string text) { Set(std::move(text), false); }

    Text* textComponent() const { return textComponent_.get(); }
    void SetTextComponent(Text* text);
    Graphic* placeholder() const { return placeholder_.get(); }
    void SetPlaceholder(Graphic* graphic);
    // Most code points accepted; 0 for no limit.
    int characterLimit() const { return characterLimit_; }
    void SetCharacterLimit(int limit);
    // Blinks per second.
    float caretBlinkRate() const { return caretBlinkRate_; }
    void SetCaretBlinkRate(float rate) { caretBlinkRate_ = rate; }
    Color caretColor() const { return caretColor_; }
    void SetCaretColor(Color c) { caretColor_ = c; }
    // The caret, in code points from the start.
    int caretPosition() const { return caret_; }
    void SetCaretPosition(int position);

    bool isFocused() const { return focused_; }
    void ActivateInputField();
    void DeactivateInputField();

    Event<const std::string&> onValueChanged;
    Event<const std::string&> onEndEdit;

    void OnPointerDown(PointerEventData& data) override;
    void OnSelect() override;
    void OnDeselect() override;

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void LateUpdate() override;

  private:
    void Set(std::string text, bool notify);
    void Insert(std::string_view typed);
    void EraseBefore();
    void EraseAfter();
    void Refresh();
    size_t ByteOffset(int codePoint) const;
    int length() const { return Text::CodePointCount(text_); }

    std::string text_;
    Ref<Text> textComponent_;
    Ref<Graphic> placeholder_;
    int characterLimit_ = 0;
    float caretBlinkRate_ = 0.85f;
    Color caretColor_{0.2f, 0.2f, 0.2f, 1};
    int caret_ = 0;
    bool focused_ = false;
    float focusTime_ = 0;
};

}  // namespace platform::UI
