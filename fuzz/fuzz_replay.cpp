// A replay file, line by line: whatever a line gives is written again as a line that reads back.
#include <cstdlib>

#include "FuzzInput.h"
#include "game/scene/automation/ReplayFile.h"

namespace {

std::string LineOf(const ReplayFile::Line& line) {
    if (const auto* header = std::get_if<ReplayHeader>(&line))
        return ReplayFile::HeaderLine(*header);
    if (const auto* frame = std::get_if<ReplayFrame>(&line)) return ReplayFile::FrameLine(*frame);
    // The last kind left; std::get would throw if the variant held anything else.
    return ReplayFile::CheckLine(std::get<ReplayCheck>(line));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view text = lattix_fuzz::Text(data, size);
    while (!text.empty()) {
        // Without a newline find gives npos, which min turns into the rest of the text.
        const size_t end = std::min(text.find('\n'), text.size());
        std::string error;
        if (const auto line = ReplayFile::Parse(text.substr(0, end), error)) {
            const std::string written = LineOf(*line);
            const auto again = ReplayFile::Parse(written, error);
            // Only the kind of line is compared, not its values.
            if (!again || again->index() != line->index()) std::abort();
        }
        // Takes the newline too: "ab\ncd" loses 3 characters, then 2, as the clamp stops at the
        // end.
        text.remove_prefix(std::min(end + 1, text.size()));
    }
    return 0;
}
