#pragma once
// The piece catalog lattix-rank replays games with, read from its own files, never from a client:
// the file given with --pieces, else the game's installed content next to the program
// (<bin>/../share/lattix/assets/content/pieces.json), else the content of the source tree it was
// built from. A catalog with any damaged entry is refused: no game played with the real pieces
// would verify against it.
#include <optional>
#include <string>
#include <vector>

#include "game/rules/PieceCatalog.h"

namespace rank_service {

struct PiecesFile {
    // The files tried, in order.
    static std::vector<std::string> Candidates(const std::string& given);
    // The catalog of the first candidate that exists, and its path in `used`; nothing, with the
    // reason in `error`, when none exists or the one found is damaged.
    static std::optional<rules::PieceCatalog> Load(const std::string& given, std::string& used,
                                                   std::string& error);
};

}  // namespace rank_service
