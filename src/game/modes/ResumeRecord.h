#pragma once
// The resume record of a mode and the rules' state of its game, each made from the other. The
// record is written from the rules after every action, so what is stored is always a state the
// rules reached; reading takes records of any earlier version, repairs what the game cannot
// produce (indexes off the board or listed twice, bombs that went off, a full line left behind,
// scores out of range, more undo steps than are kept) and says what it repaired.
#include <string>
#include <vector>

#include "game/modes/DataMode.h"
#include "game/rules/GameState.h"
#include "game/rules/PieceCatalog.h"

namespace ResumeRecord {

void Write(const rules::GameState& state, DataMode& record);

// `rng` deals a tray when the record holds none (its slots only 0 and -1, or no piece the
// catalog knows) and is the stream the game goes on with.
rules::GameState Read(const DataMode& record, const rules::PieceCatalog& catalog, rules::Rng rng,
                      std::vector<std::string>& problems);

}  // namespace ResumeRecord
