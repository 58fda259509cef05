// The preference texts of the game: the resume records ("data_in_game") and the settings
// ("game_settings"). What is read must be within what play produces, and store and read back.
#include <cstdlib>
#include <set>

#include "FuzzInput.h"
#include "game/flow/GameSetting.h"
#include "game/flow/ScoreLimits.h"
#include "game/modes/DataInGame.h"
#include "game/modes/ResumeLimits.h"

namespace {

void CheckCells(const std::vector<int>& cells) {
    std::set<int> seen;
    for (int cell : cells) {
        if (cell < 0 || cell >= ResumeLimits::kCellCount || !seen.insert(cell).second) std::abort();
    }
}

void CheckRecord(const DataMode& record) {
    if (record.currentScore < 0 || record.currentScore > ScoreLimits::kMaxScore) std::abort();
    if (record.bestScore < 0 || record.bestScore > ScoreLimits::kMaxScore) std::abort();
    if (record.dataPlacePieces.size() > DataMode::kMaxSteps) std::abort();
    CheckCells(record.blocksModeIndex);
    for (const DataPlacePiece& step : record.dataPlacePieces) {
        CheckCells(step.blocksShowIndex);
        CheckCells(step.blocksHideIndex);
    }
    if (record.bombDetails.size() > static_cast<size_t>(ResumeLimits::kCellCount)) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(lattix_fuzz::Text(data, size));
    if (const auto setting = GameSetting::FromText(text)) {
        if (!(setting->fillTimer >= 0.f && setting->fillTimer <= 1.f)) std::abort();
        if (!GameSetting::FromText(setting->ToText())) std::abort();
    }
    std::optional<DataInGame> stored = DataInGame::FromText(text);
    if (!stored) return 0;
    stored->Load();
    stored->AddMissingModes();
    if (stored->dataGameModes.size() != 3) std::abort();
    for (const DataMode& record : stored->dataGameModes) CheckRecord(record);
    stored->Save();
    std::optional<DataInGame> again = DataInGame::FromText(stored->ToText());
    if (!again) std::abort();
    again->Load();
    if (again->dataGameModes.size() != 3) std::abort();
    return 0;
}
