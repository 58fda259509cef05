/*
 * Compares the members' texts and boxes with those last seen and, when they differ, finds a common
 * font size in two passes: measure each, then cap all.
 */
#include "platform/engine/ui/TextSizeGroup.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Transform.h"

namespace platform::UI {

void TextSizeGroup::Add(Text* text) {
    if (text) members_.push_back({Ref<Text>(text), text->resizeTextMaxSize()});
    seen_.clear();
}

std::vector<TextSizeGroup::Seen> TextSizeGroup::Look() const {
    std::vector<Seen> out;
    for (const Member& m : members_) {
        if (!m.text) continue;
        const Rect r = m.text->transform().rect();
        out.push_back({m.text->text(), {r.width, r.height}});
    }
    return out;
}

void TextSizeGroup::LateUpdate() {
    std::vector<Seen> now = Look();
    if (now == seen_) return;
    int shared = 1 << 30;
    for (Member& m : members_) {
        if (!m.text || m.text->text().empty()) continue;
        // The previous match lowered this maximum to the shared size, so it is raised again before
        // measuring; otherwise sizes could shrink but not grow back. Fits of 30 and 18 leave both
        // with a maximum of 18.
        m.text->SetResizeTextSizes(m.text->resizeTextMinSize(), m.largest);
        shared = std::min(shared, static_cast<int>(std::lround(m.text->drawnFontSize())));
    }
    for (Member& m : members_) {
        if (m.text)
            m.text->SetResizeTextSizes(m.text->resizeTextMinSize(), std::min(shared, m.largest));
    }
    seen_ = std::move(now);
}

}  // namespace platform::UI
