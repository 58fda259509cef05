/*
 * Reads text in three gates: length, then a pass that builds no tree and counts open objects and
 * arrays, then the real parse. A text refused by one gate does not reach the next, and the reason
 * is left in `why`, which stays untouched on success. The costly tree is thus only built for text
 * whose size and depth are known.
 */
#include "game/rules/BoundedJson.h"

#include <nlohmann/json.hpp>

namespace rules {
namespace {
// Only counts nesting; the tree is built by a second pass once the text is known to be bounded.
class DepthCheck : public nlohmann::json_sax<nlohmann::json> {
  public:
    explicit DepthCheck(int maxDepth) : maxDepth_(maxDepth) {}
    bool tooDeep() const { return tooDeep_; }

    bool null() override { return true; }
    bool boolean(bool) override { return true; }
    bool number_integer(number_integer_t) override { return true; }
    bool number_unsigned(number_unsigned_t) override { return true; }
    bool number_float(number_float_t, const string_t&) override { return true; }
    bool string(string_t&) override { return true; }
    bool binary(binary_t&) override { return true; }
    bool start_object(std::size_t) override { return Enter(); }
    bool key(string_t&) override { return true; }
    bool end_object() override { return Leave(); }
    bool start_array(std::size_t) override { return Enter(); }
    bool end_array() override { return Leave(); }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) override {
        return false;
    }

  private:
    // Returning false makes the parser stop at once, so the rest of an over-deep text is not read.
    // With a limit of 2, "[[1]]" passes and "[[[1]]]" stops at its third bracket.
    bool Enter() {
        if (++depth_ <= maxDepth_) return true;
        tooDeep_ = true;
        return false;
    }
    bool Leave() {
        --depth_;
        return true;
    }
    int maxDepth_;
    int depth_ = 0;
    bool tooDeep_ = false;
};
}  // namespace

std::optional<nlohmann::json> ParseBoundedJson(std::string_view text, size_t maxBytes, std::string& why,
                                               int maxDepth) {
    // A text of exactly `maxBytes` still passes.
    if (text.size() > maxBytes) {
        why = "longer than " + std::to_string(maxBytes) + " bytes";
        return std::nullopt;
    }
    DepthCheck check(maxDepth);
    // The final `true` asks for strict parsing: anything but white space after the first value
    // fails.
    const bool ok = nlohmann::json::sax_parse(text.begin(), text.end(), &check,
                                              nlohmann::json::input_format_t::json, true);
    if (!ok) {
        // Both failures come back as false; the flag tells a depth stop from a syntax error.
        why = check.tooDeep() ? "nested deeper than " + std::to_string(maxDepth) + " levels" : "not JSON";
        return std::nullopt;
    }
    // With exceptions turned off, a failure comes back as a discarded value, which has to be
    // checked before use.
    nlohmann::json parsed = nlohmann::json::parse(text.begin(), text.end(), nullptr, false);
    if (parsed.is_discarded()) {
        why = "not JSON";
        return std::nullopt;
    }
    return parsed;
}

}  // namespace rules
