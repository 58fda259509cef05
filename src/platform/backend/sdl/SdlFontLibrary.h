#pragma once
// Font files found through fontconfig: the default family in its four styles and, for characters
// it lacks, the first installed font that has them (CJK, for example).
#include <array>
#include <string>
#include <unordered_map>
#include <vector>

struct _FcConfig;
struct _FcFontSet;
struct _FcCharSet;

namespace platform {

struct FontFace {
    std::string path;
    int index = 0;  // face within a collection file
    bool syntheticBold = false;
    bool syntheticItalic = false;
    bool operator==(const FontFace&) const = default;
    bool valid() const { return !path.empty(); }
};

class SdlFontLibrary {
  public:
    static constexpr const char* kDefaultFamily = "DejaVu Sans";

    explicit SdlFontLibrary(std::string family = kDefaultFamily);
    ~SdlFontLibrary();
    SdlFontLibrary(const SdlFontLibrary&) = delete;
    SdlFontLibrary& operator=(const SdlFontLibrary&) = delete;

    // False when fontconfig finds no usable font at all.
    bool Load();
    const FontFace& Primary(bool bold, bool italic);
    // The face to draw `c` with: the primary one when it has the glyph.
    const FontFace& FaceFor(char32_t c, bool bold, bool italic);

  private:
    struct Candidate {
        FontFace face;
        _FcCharSet* charset = nullptr;  // owned by the font set
    };
    struct Style {
        bool loaded = false;
        std::vector<Candidate> candidates;  // best first; [0] is the primary face
        std::unordered_map<char32_t, int> chosen;
    };
    Style& StyleFor(bool bold, bool italic);
    void LoadStyle(Style& style, bool bold, bool italic);

    std::string family_;
    _FcConfig* config_ = nullptr;
    std::vector<_FcFontSet*> sets_;
    std::array<Style, 4> styles_;
    FontFace none_;
};

}  // namespace platform
