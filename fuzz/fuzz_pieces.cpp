// content/pieces.json: the piece templates.
#include <cstdlib>

#include "FuzzInput.h"
#include "game/scene/PieceTemplates.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    lattix_fuzz::QuietLogs();
    const auto templates = PieceTemplates::Parse(std::string(lattix_fuzz::Text(data, size)));
    if (templates.size() > PieceTemplates::kMaxTemplates) std::abort();
    for (const PieceTemplateData& t : templates) {
        int blocks = 0;
        for (const auto& row : t.shape) {
            for (int cell : row) {
                if (cell != 0 && cell != 1) std::abort();
                blocks += cell;
            }
        }
        if (blocks == 0) std::abort();
    }
    return 0;
}
