// The preference texts of the game: the resume records ("data_in_game") and the settings
// ("game_settings"). What is read ends in a state the rules can hold, which stores as a record
// that reads back with nothing to repair.
#include <cstdlib>
#include <nlohmann/json.hpp>

#include "FuzzInput.h"
#include "game/flow/GameSetting.h"
#include "game/modes/DataInGame.h"
#include "game/modes/ResumeRecord.h"
#include "game/rules/PieceCatalog.h"

namespace {

// Read once from the source assets and shared by all inputs, so only the record varies, not the
// pieces it refers to.
const rules::PieceCatalog& Catalog() {
    static const rules::PieceCatalog catalog = [] {
        std::vector<std::string> problems;
        return rules::PieceCatalog::FromFile(LATTIX_SOURCE_ASSETS "/content/pieces.json", problems);
    }();
    return catalog;
}

void Check(const rules::GameState& s) {
    // The best can never be below the running score, and both stay within 0 and kMaxScore.
    if (s.score < 0 || s.score > rules::kMaxScore || s.best < s.score ||
        s.best > rules::kMaxScore) {
        std::abort();
    }
    if (s.undo.size() > rules::kMaxUndoSteps) std::abort();
    for (const rules::Bomb& bomb : s.position.bombs) {
        // A bomb sits on a block, so its cell must be taken.
        if (!rules::Has(s.position.cells, bomb.cell)) std::abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    lattix_fuzz::QuietLogs();
    const std::string text(lattix_fuzz::Text(data, size));
    if (const auto setting = GameSetting::FromText(text)) {
        // Written as a negated range so that NaN, which fails both comparisons, aborts too.
        if (!(setting->fillTimer >= 0.f && setting->fillTimer <= 1.f)) std::abort();
        if (!GameSetting::FromText(setting->ToText())) std::abort();
    }
    std::optional<DataInGame> stored = DataInGame::FromText(text);
    if (!stored) return 0;
    stored->Load();
    stored->AddMissingModes();
    // Whatever modes the text named, there must be exactly three records once the missing ones are
    // added.
    if (stored->dataGameModes.size() != 3) std::abort();
    for (const DataMode& record : stored->dataGameModes) {
        std::vector<std::string> problems;
        // This first read may repair the record and list problems; that is allowed for arbitrary
        // input. The fixed seed makes a failing input fail again.
        const rules::GameState state =
            ResumeRecord::Read(record, Catalog(), rules::Rng(7), problems);
        Check(state);
        DataMode written;
        ResumeRecord::Write(state, written);
        written.Save();
        const DataMode again = DataMode::FromJsonObject(written.ToJsonObject());
        std::vector<std::string> none;
        Check(ResumeRecord::Read(again, Catalog(), rules::Rng(7), none));
        // The record written from a repaired state must read back with no problems at all.
        if (!none.empty()) std::abort();
    }
    stored->Save();
    if (!DataInGame::FromText(stored->ToText())) std::abort();
    return 0;
}
