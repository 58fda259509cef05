#include "platform/backend/sdl/TextScripts.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <cstring>

#include "platform/backend/sdl/Utf8.h"

namespace platform {
namespace {

struct Range {
    char32_t first, last;
    const char* tag;
};

// Letters of the scripts the game meets; what is not listed counts as Latin.
constexpr Range kScripts[] = {
    {0x0370, 0x03FF, "Grek"}, {0x0400, 0x052F, "Cyrl"}, {0x0530, 0x058F, "Armn"},
    {0x0590, 0x05FF, "Hebr"}, {0x0600, 0x06FF, "Arab"}, {0x0700, 0x074F, "Syrc"},
    {0x0750, 0x077F, "Arab"}, {0x0780, 0x07BF, "Thaa"}, {0x08A0, 0x08FF, "Arab"},
    {0x0900, 0x097F, "Deva"}, {0x0980, 0x09FF, "Beng"}, {0x0A00, 0x0A7F, "Guru"},
    {0x0A80, 0x0AFF, "Gujr"}, {0x0B80, 0x0BFF, "Taml"}, {0x0C00, 0x0C7F, "Telu"},
    {0x0C80, 0x0CFF, "Knda"}, {0x0D00, 0x0D7F, "Mlym"}, {0x0E00, 0x0E7F, "Thai"},
    {0x0E80, 0x0EFF, "Laoo"}, {0x10A0, 0x10FF, "Geor"}, {0x1100, 0x11FF, "Hang"},
    {0x1780, 0x17FF, "Khmr"}, {0x3040, 0x309F, "Hira"}, {0x30A0, 0x30FF, "Kana"},
    {0x3130, 0x318F, "Hang"}, {0x3400, 0x4DBF, "Hani"}, {0x4E00, 0x9FFF, "Hani"},
    {0xAC00, 0xD7AF, "Hang"}, {0xF900, 0xFAFF, "Hani"}, {0xFB1D, 0xFB4F, "Hebr"},
    {0xFB50, 0xFDFF, "Arab"}, {0xFE70, 0xFEFF, "Arab"}, {0x20000, 0x3FFFF, "Hani"},
};

bool IsLetterLike(char32_t c) {
    if (c < 0x80) return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
    if (c >= 0x2000 && c <= 0x2BFF) return false;  // punctuation, symbols, arrows
    if (c >= 0x3000 && c <= 0x303F) return false;  // CJK punctuation
    if (c >= 0xFF00 && c <= 0xFF20) return false;  // full-width punctuation and digits
    if (c == 0x00A0 || (c >= 0x00A1 && c <= 0x00BF) || c == 0x00D7 || c == 0x00F7) return false;
    if (c >= 0x0660 && c <= 0x0669) return false;  // Arabic-Indic digits: numbers, drawn LTR
    return true;
}

bool IsDigit(char32_t c) {
    return (c >= '0' && c <= '9') || (c >= 0x0660 && c <= 0x0669) || (c >= 0xFF10 && c <= 0xFF19);
}

}  // namespace

const char* TextScripts::ScriptTag(char32_t c) {
    if (!IsLetterLike(c)) return "Zyyy";
    for (const Range& r : kScripts) {
        if (c >= r.first && c <= r.last) return r.tag;
    }
    return "Latn";
}

bool TextScripts::IsCommon(char32_t c) {
    return std::strcmp(ScriptTag(c), "Zyyy") == 0;
}

bool TextScripts::IsRightToLeft(char32_t c) {
    const char* tag = ScriptTag(c);
    for (const char* rtl : {"Hebr", "Arab", "Syrc", "Thaa"}) {
        if (std::strcmp(tag, rtl) == 0) return true;
    }
    return false;
}

TextDirection TextScripts::ParagraphDirection(const std::vector<char32_t>& points) {
    for (char32_t c : points) {
        if (!IsCommon(c))
            return IsRightToLeft(c) ? TextDirection::RightToLeft : TextDirection::LeftToRight;
    }
    return TextDirection::LeftToRight;
}

std::vector<TextScripts::Resolved> TextScripts::Resolve(const std::vector<char32_t>& points,
                                                        TextDirection paragraph) {
    const size_t n = points.size();
    std::vector<Resolved> out(n);
    std::vector<bool> strong(n, false);
    for (size_t i = 0; i < n; ++i) {
        const char32_t c = points[i];
        if (IsDigit(c)) {
            strong[i] = true;  // a number reads left to right, whatever surrounds it
        } else if (!IsCommon(c)) {
            strong[i] = true;
            out[i].script = ScriptTag(c);
            if (IsRightToLeft(c)) out[i].direction = TextDirection::RightToLeft;
        }
    }
    // A neutral takes the direction shared by the strong characters on both sides, else the
    // paragraph's; its script is that of a neighbour in the same direction.
    for (size_t i = 0; i < n;) {
        if (strong[i]) {
            ++i;
            continue;
        }
        size_t end = i;
        while (end < n && !strong[end]) ++end;
        const Resolved* before = i > 0 ? &out[i - 1] : nullptr;
        const Resolved* after = end < n ? &out[end] : nullptr;
        TextDirection direction = paragraph;
        if (before && after && before->direction == after->direction) direction = before->direction;
        const char* script = "Zyyy";
        if (before && before->direction == direction)
            script = before->script;
        else if (after && after->direction == direction)
            script = after->script;
        for (size_t k = i; k < end; ++k) out[k] = {direction, script};
        i = end;
    }
    // Digits join the script of the left-to-right text around them, so that a number in a line
    // of words is not a run of its own.
    for (int pass = 0; pass < 2; ++pass) {
        for (size_t k = 0; k < n; ++k) {
            const size_t i = pass == 0 ? k : n - 1 - k;
            const size_t from = pass == 0 ? i - 1 : i + 1;
            if (!IsDigit(points[i]) || std::strcmp(out[i].script, "Zyyy") != 0) continue;
            if ((pass == 0 && i == 0) || (pass == 1 && i + 1 >= n)) continue;
            if (out[from].direction == TextDirection::LeftToRight) out[i].script = out[from].script;
        }
    }
    return out;
}

std::vector<size_t> TextScripts::VisualOrder(const std::vector<TextDirection>& runs,
                                             TextDirection paragraph) {
    // Levels: a left-to-right paragraph is 0 with right-to-left runs at 1; a right-to-left
    // paragraph is 1 with left-to-right runs at 2. Then, from the highest level down to the
    // lowest odd one, every stretch at that level or above is reversed.
    const bool rtl = paragraph == TextDirection::RightToLeft;
    std::vector<int> level(runs.size());
    for (size_t i = 0; i < runs.size(); ++i) {
        const bool runRtl = runs[i] == TextDirection::RightToLeft;
        level[i] = rtl ? (runRtl ? 1 : 2) : (runRtl ? 1 : 0);
    }
    std::vector<size_t> order(runs.size());
    for (size_t i = 0; i < order.size(); ++i) order[i] = i;
    const int highest = level.empty() ? 0 : *std::max_element(level.begin(), level.end());
    for (int at = highest; at >= 1; --at) {
        for (size_t i = 0; i < order.size();) {
            if (level[order[i]] < at) {
                ++i;
                continue;
            }
            size_t end = i;
            while (end < order.size() && level[order[end]] >= at) ++end;
            std::reverse(order.begin() + static_cast<std::ptrdiff_t>(i),
                         order.begin() + static_cast<std::ptrdiff_t>(end));
            i = end;
        }
    }
    return order;
}

void TextScripts::Prepare(TTF_Font* font, std::string_view utf8) {
    if (!font) return;
    const char* script = "Zyyy";
    bool rtl = false;
    for (const CodePoint& cp : DecodeUtf8(utf8)) {
        if (IsCommon(cp.value)) continue;
        script = ScriptTag(cp.value);
        rtl = IsRightToLeft(cp.value);
        break;
    }
    // Without HarfBuzz in SDL_ttf both calls fail and the text is drawn as it stands.
    TTF_SetFontDirection(font, rtl ? TTF_DIRECTION_RTL : TTF_DIRECTION_LTR);
    TTF_SetFontScriptName(font, script);
}

}  // namespace platform
