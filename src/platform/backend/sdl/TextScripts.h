#pragma once
// The direction and script of text, for shaping and for the order of runs on a line. SDL_ttf shapes
// a run through HarfBuzz in the direction and script set on its font; a run holds one script in one
// direction, and a line shows its runs in the order of the bidirectional levels they resolve to (a
// small subset of the Unicode algorithm: strong letters, digits as left-to-right, neutrals between
// letters of one direction take it, others the paragraph's).
#include <string_view>
#include <vector>

typedef struct _TTF_Font TTF_Font;

namespace platform {

enum class TextDirection { LeftToRight, RightToLeft };

class TextScripts {
  public:
    // The four-letter script tag of a letter; "Zyyy" for what is common to all scripts (spaces,
    // digits, punctuation, symbols).
    static const char* ScriptTag(char32_t c);
    static bool IsRightToLeft(char32_t c);
    static bool IsCommon(char32_t c);

    struct Resolved {
        TextDirection direction = TextDirection::LeftToRight;
        const char* script = "Zyyy";
    };
    // The direction of a paragraph: that of its first letter, left to right without one.
    static TextDirection ParagraphDirection(const std::vector<char32_t>& points);
    // Each code point's direction and script within a paragraph of that direction.
    static std::vector<Resolved> Resolve(const std::vector<char32_t>& points,
                                         TextDirection paragraph);
    // The visual order (left to right) of runs given in logical order with these directions.
    static std::vector<size_t> VisualOrder(const std::vector<TextDirection>& runs,
                                           TextDirection paragraph);
    // Sets the font's shaping direction and script for a run of one script.
    static void Prepare(TTF_Font* font, std::string_view utf8);
};

}  // namespace platform
