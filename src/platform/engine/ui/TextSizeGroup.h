#pragma once
// Texts shown side by side (a grid of buttons) take one size: each fits its own box as best fit
// has it, and all are drawn at the smallest of those sizes, so that one long translation does
// not leave its neighbours looking larger.
#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/ui/Text.h"

namespace platform::UI {

class TextSizeGroup : public Component {
  public:
    // Best-fit texts; their largest sizes as set when they are added are kept.
    void Add(Text* text);
    void LateUpdate() override;

  private:
    struct Member {
        Ref<Text> text;
        int largest = 0;
    };
    // What the sizes were last matched for: the texts and their boxes.
    struct Seen {
        std::string text;
        Vector2 box;
        bool operator==(const Seen&) const = default;
    };
    std::vector<Seen> Look() const;

    std::vector<Member> members_;
    std::vector<Seen> seen_;
};

}  // namespace platform::UI
