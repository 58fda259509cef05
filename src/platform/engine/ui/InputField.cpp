/*
 * Edits one line of UTF-8 text while the field has focus. The caret and the character limit count
 * code points, and ByteOffset converts them to byte positions wherever the string is cut. Focus
 * and the event system's selection follow each other: selecting the object activates the field,
 * deselecting it ends the edit, and each direction calls the other. Update applies keys and typed
 * text, the edits go through Refresh to the text component and placeholder, and then listeners are
 * told.
 */
#include "platform/engine/ui/InputField.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Input.h"
#include "platform/engine/Time.h"
#include "platform/engine/ui/EventSystem.h"

namespace platform::UI {
namespace {

bool IsContinuation(unsigned char c) {
    // UTF-8 bytes after the first of a character have 10 as their top bits: 0xA9 & 0xC0 is 0x80.
    return (c & 0xC0) == 0x80;
}

// Drops control characters (line breaks, tabs, escapes) from typed text.
std::string Printable(std::string_view typed) {
    std::string out;
    for (char ch : typed) {
        // Where char is signed, bytes from 0x80 up are negative and would be dropped as control
        // characters without this cast.
        const auto c = static_cast<unsigned char>(ch);
        if (c < 0x20 || c == 0x7f) continue;
        out.push_back(ch);
    }
    return out;
}

// The first `count` code points of `s`.
std::string_view Prefix(std::string_view s, int count) {
    size_t i = 0;
    int seen = 0;
    while (i < s.size()) {
        // Stopping only at the start of the next code point keeps characters whole. For "aé"
        // (bytes 61 C3 A9) a count of 1 stops before C3 and a count of 2 takes all three bytes. A
        // count past the end returns the whole string.
        if (!IsContinuation(static_cast<unsigned char>(s[i]))) {
            if (seen == count) break;
            ++seen;
        }
        ++i;
    }
    return s.substr(0, i);
}

}  // namespace

void InputField::SetTextComponent(Text* text) {
    textComponent_ = text;
    Refresh();
}

void InputField::SetPlaceholder(Graphic* graphic) {
    placeholder_ = graphic;
    Refresh();
}

void InputField::SetCharacterLimit(int limit) {
    // Zero means no limit, and negative values become zero.
    characterLimit_ = std::max(0, limit);
    if (characterLimit_ > 0 && length() > characterLimit_) {
        SetText(std::string(Prefix(text_, characterLimit_)));
    }
}

void InputField::SetCaretPosition(int position) {
    caret_ = std::clamp(position, 0, length());
}

void InputField::Set(std::string text, bool notify) {
    text = Printable(text);
    if (characterLimit_ > 0) text = std::string(Prefix(text, characterLimit_));
    // Compared after filtering and trimming, so input that comes down to the present text neither
    // refreshes nor notifies.
    if (text == text_) return;
    text_ = std::move(text);
    caret_ = std::clamp(caret_, 0, length());
    if (focused_) caret_ = length();
    Refresh();
    if (notify) onValueChanged.Invoke(text_);
}

size_t InputField::ByteOffset(int codePoint) const {
    return Prefix(text_, codePoint).size();
}

void InputField::Insert(std::string_view typed) {
    std::string add = Printable(typed);
    if (add.empty()) return;
    if (characterLimit_ > 0) {
        const int room = characterLimit_ - length();
        if (room <= 0) return;
        // Only what fits is inserted: with a limit of 10 and 8 characters present, "abc" adds
        // "ab".
        add = std::string(Prefix(add, room));
    }
    text_.insert(ByteOffset(caret_), add);
    caret_ += Text::CodePointCount(add);
    Refresh();
    onValueChanged.Invoke(text_);
}

void InputField::EraseBefore() {
    if (caret_ <= 0) return;
    const size_t from = ByteOffset(caret_ - 1);
    // One code point may be several bytes. In "aé" with the caret at 2, from is 1 and the length
    // is 3 - 1 = 2.
    text_.erase(from, ByteOffset(caret_) - from);
    --caret_;
    Refresh();
    onValueChanged.Invoke(text_);
}

void InputField::EraseAfter() {
    if (caret_ >= length()) return;
    const size_t from = ByteOffset(caret_);
    text_.erase(from, ByteOffset(caret_ + 1) - from);
    Refresh();
    onValueChanged.Invoke(text_);
}

void InputField::ActivateInputField() {
    if (focused_ || !isActiveAndEnabled() || !IsInteractable()) return;
    // Set before selecting, because the selection calls OnSelect, which comes back here and must
    // return at the first check.
    focused_ = true;
    focusTime_ = Time::unscaledTime();
    caret_ = length();
    EventSystem* es = EventSystem::current();
    if (es && es->currentSelected() != &gameObject()) es->SetSelectedGameObject(&gameObject());
    Refresh();
}

void InputField::DeactivateInputField() {
    if (!focused_) return;
    // Cleared before deselecting for the same reason: OnDeselect calls this method again, and
    // onEndEdit must fire once for each edit.
    focused_ = false;
    EventSystem* es = EventSystem::current();
    if (es && es->currentSelected() == &gameObject()) es->SetSelectedGameObject(nullptr);
    Refresh();
    onEndEdit.Invoke(text_);
}

void InputField::OnPointerDown(PointerEventData& data) {
    Selectable::OnPointerDown(data);
    if (!IsInteractable()) return;
    ActivateInputField();
}

void InputField::OnSelect() {
    Selectable::OnSelect();
    ActivateInputField();
}

void InputField::OnDeselect() {
    Selectable::OnDeselect();
    DeactivateInputField();
}

void InputField::OnEnable() {
    Selectable::OnEnable();
    Refresh();
}

void InputField::OnDisable() {
    // Disabling a focused field still ends its edit, so onEndEdit listeners get the text.
    DeactivateInputField();
    Selectable::OnDisable();
}

void InputField::Update() {
    Selectable::Update();
    if (!focused_) return;
    if (!IsInteractable()) {
        DeactivateInputField();
        return;
    }
    // Both keys end the edit and keep the text as it is; Escape does not restore the earlier text.
    if (Input::GetKeyDown(KeyCode::Return) || Input::GetKeyDown(KeyCode::Escape)) {
        DeactivateInputField();
        return;
    }
    const int before = caret_;
    if (Input::GetKeyDown(KeyCode::Backspace)) EraseBefore();
    if (Input::GetKeyDown(KeyCode::Delete)) EraseAfter();
    if (Input::GetKeyDown(KeyCode::Left)) caret_ = std::max(0, caret_ - 1);
    if (Input::GetKeyDown(KeyCode::Right)) caret_ = std::min(length(), caret_ + 1);
    if (Input::GetKeyDown(KeyCode::Home)) caret_ = 0;
    if (Input::GetKeyDown(KeyCode::End)) caret_ = length();
    // Typed text comes after the keys, so it goes in where they left the caret.
    Insert(Input::inputString());
    if (caret_ != before) focusTime_ = Time::unscaledTime();  // a moved caret shows at once
}

void InputField::LateUpdate() {
    if (Text* t = textComponent_.get()) {
        Text::Caret c;
        c.show = focused_;
        c.index = caret_;
        c.color = caretColor_;
        const float period = caretBlinkRate_ > 0 ? 1.f / caretBlinkRate_ : 0.f;
        const float since = Time::unscaledTime() - focusTime_;
        // The caret shows for the first half of each period: at a rate of 2 the period is 0.5 s,
        // with 0.25 s on. A rate of zero or less keeps it steady while focused.
        c.visible = focused_ && (period <= 0 || std::fmod(since, period) < period * 0.5f);
        t->SetCaret(c);
    }
}

void InputField::Refresh() {
    if (Text* t = textComponent_.get()) {
        if (t->text() != text_) t->SetText(text_);
        // Passes the caret on at once, so the text component does not hold new text with an old
        // caret index until the next LateUpdate.
        LateUpdate();
    }
    // The placeholder depends on the text alone, so it stays visible in a focused field that is
    // empty.
    if (Graphic* p = placeholder_.get()) p->SetEnabled(text_.empty());
}

}  // namespace platform::UI
