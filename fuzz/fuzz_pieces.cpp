// content/pieces.json: the piece catalog the rules deal from.
#include <cstdlib>

#include "FuzzInput.h"
#include "game/rules/PieceCatalog.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::vector<std::string> problems;
    const rules::PieceCatalog catalog =
        rules::PieceCatalog::FromJson(lattix_fuzz::Text(data, size), problems);
    if (static_cast<size_t>(catalog.size()) > rules::PieceCatalog::kMaxTemplates) std::abort();
    for (int piece = 0; piece < catalog.size(); ++piece) {
        int blocks = 0;
        for (const auto& row : catalog.Template(piece).matrix) {
            for (int cell : row) {
                // With every cell 0 or 1, the sum below is the number of blocks, and a sum of 0
                // means an empty piece, which the catalog must not hold.
                if (cell != 0 && cell != 1) std::abort();
                blocks += cell;
            }
        }
        if (blocks == 0) std::abort();
        // Asks for the shape at each of the four turns; the results are dropped, only a crash
        // counts.
        for (int turn = 0; turn < 4; ++turn) catalog.ShapeOf(piece, turn);
    }
    return 0;
}
