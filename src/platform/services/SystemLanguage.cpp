/*
 * Converts between SystemLanguage values and text in both directions: a value to its English name,
 * and a POSIX-style locale string such as "pt_BR.UTF-8" to a value. Both directions read constant
 * tables and keep no state. Chinese is the one language whose result also depends on the region.
 */
#include "platform/services/SystemLanguage.h"

#include <array>
#include <utility>

namespace platform {
namespace {

// Indexed by the enumerator's integer value, so the order must follow the enumeration. "Unknown"
// has to stay last, because it doubles as the answer for values out of range.
constexpr std::array<std::string_view, 43> kNames = {
    "Afrikaans",
    "Arabic",
    "Basque",
    "Belarusian",
    "Bulgarian",
    "Catalan",
    "Chinese",
    "Czech",
    "Danish",
    "Dutch",
    "English",
    "Estonian",
    "Faroese",
    "Finnish",
    "French",
    "German",
    "Greek",
    "Hebrew",
    "Hungarian",
    "Icelandic",
    "Indonesian",
    "Italian",
    "Japanese",
    "Korean",
    "Latvian",
    "Lithuanian",
    "Norwegian",
    "Polish",
    "Portuguese",
    "Romanian",
    "Russian",
    "SerboCroatian",
    "Slovak",
    "Slovenian",
    "Spanish",
    "Swedish",
    "Thai",
    "Turkish",
    "Ukrainian",
    "Vietnamese",
    "ChineseSimplified",
    "ChineseTraditional",
    "Unknown",
};

using L = SystemLanguage;

// ISO 639 language codes, with the retired ones some systems still report.
constexpr std::pair<std::string_view, SystemLanguage> kCodes[] = {
    {"af", L::Afrikaans},     {"ar", L::Arabic},        {"eu", L::Basque},
    {"be", L::Belarusian},    {"bg", L::Bulgarian},     {"ca", L::Catalan},
    {"zh", L::Chinese},       {"cs", L::Czech},         {"da", L::Danish},
    {"nl", L::Dutch},         {"en", L::English},       {"et", L::Estonian},
    {"fo", L::Faroese},       {"fi", L::Finnish},       {"fr", L::French},
    {"de", L::German},        {"el", L::Greek},         {"he", L::Hebrew},
    {"iw", L::Hebrew},        {"hu", L::Hungarian},     {"is", L::Icelandic},
    {"id", L::Indonesian},    {"in", L::Indonesian},    {"it", L::Italian},
    {"ja", L::Japanese},      {"ko", L::Korean},        {"lv", L::Latvian},
    {"lt", L::Lithuanian},    {"nb", L::Norwegian},     {"nn", L::Norwegian},
    {"no", L::Norwegian},     {"pl", L::Polish},        {"pt", L::Portuguese},
    {"ro", L::Romanian},      {"ru", L::Russian},       {"sr", L::SerboCroatian},
    {"hr", L::SerboCroatian}, {"bs", L::SerboCroatian}, {"sh", L::SerboCroatian},
    {"sk", L::Slovak},        {"sl", L::Slovenian},     {"es", L::Spanish},
    {"sv", L::Swedish},       {"th", L::Thai},          {"tr", L::Turkish},
    {"uk", L::Ukrainian},     {"vi", L::Vietnamese},
};

// The comparison is case-sensitive. "zh_HK" becomes ChineseTraditional, while "zh" alone or with a
// region not listed stays plain Chinese.
SystemLanguage Chinese(std::string_view region) {
    if (region == "CN" || region == "SG") return L::ChineseSimplified;
    if (region == "TW" || region == "HK" || region == "MO") return L::ChineseTraditional;
    return L::Chinese;
}

}  // namespace

std::string_view SystemLanguageName(SystemLanguage code) {
    // A negative value turns into a huge unsigned index, so the single upper bound check covers
    // both ends.
    const auto index = static_cast<size_t>(code);
    return index < kNames.size() ? kNames[index] : kNames.back();
}

SystemLanguage SystemLanguageFromLocale(std::string_view locale) {
    // language[_territory][.codeset][@modifier]
    const std::string_view name = locale.substr(0, locale.find_first_of(".@"));
    // These two locale names carry no language code. The codeset is already cut off, so "C.UTF-8"
    // matches as well.
    if (name == "C" || name == "POSIX") return L::English;
    const size_t separator = name.find_first_of("_-");
    const std::string_view language = name.substr(0, separator);
    // Without a separator the region must be set to empty explicitly: npos + 1 wraps to 0, and
    // substr would return the whole name as the region.
    const std::string_view region =
        separator == std::string_view::npos ? std::string_view() : name.substr(separator + 1);
    // Codes match exactly and in lower case; an empty locale matches none and ends as Unknown.
    for (const auto& [code, value] : kCodes) {
        if (code != language) continue;
        return value == L::Chinese ? Chinese(region) : value;
    }
    return L::Unknown;
}

}  // namespace platform
