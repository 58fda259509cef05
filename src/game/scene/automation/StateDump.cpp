/*
 * Gathers the state of the running scene into one JSON object and looks up values in it by dotted
 * path. Capture reads the scene's own managers, then lets helpers add boosters, modes,
 * achievements and ranks, and ends with the publisher SDK. Many sources may be absent; a key then
 * either carries a neutral value or is left out, so a reader must allow for both. Find works on an
 * object captured earlier and touches no game state.
 */
#include "game/scene/automation/StateDump.h"

#include <cmath>

#include "common/framework/PopupManager.h"
#include "common/framework/ScreenManager.h"
#include "game/board/BlockBoard.h"
#include "game/board/BlockObj.h"
#include "game/board/BoardContainer.h"
#include "game/board/Piece.h"
#include "game/board/PieceManager.h"
#include "game/board/PlayManager.h"
#include "game/flow/GameManager.h"
#include "game/flow/TutorialManager.h"
#include "game/menus/TestModeManager.h"
#include "game/meta/AchievementManager.h"
#include "game/meta/ServerManager.h"
#include "game/modes/BombMode.h"
#include "game/modes/BoosterManager.h"
#include "game/modes/NoRoomPrompt.h"
#include "game/modes/TimeMode.h"
#include "game/scene/GameScene.h"
#include "platform/engine/Time.h"
#include "sdk/consent/ConsentManager.h"
#include "sdk/manager/SdkCanvas.h"
#include "sdk/manager/SdkManager.h"
#include "platform/engine/World.h"

using json = nlohmann::ordered_json;
using namespace platform;

namespace {
// The rules' board, the top row first; with `shown`, what the cells show (a preview counts).
json Board(BoardContainer* board, bool shown) {
    // x is the row, running over GetWidth(), and y the column within it. Counting x down puts the
    // top row first: with a width of 8, rows[0] holds x = 7 and rows[7] holds x = 0. No board
    // gives an empty array.
    json rows = json::array();
    if (!board) return rows;
    for (int x = board->GetWidth() - 1; x >= 0; --x) {
        std::string line;
        for (int y = 0; y < board->GetHeight(); ++y) {
            const BlockBoard* cell = board->GetBlockByXY(x, y);
            const bool taken = shown ? cell->BlockShown() : !cell->CanPlace();
            line += taken ? '#' : '.';
        }
        rows.push_back(line);
    }
    return rows;
}

// Offsets (row, column) of a piece's blocks from its anchor block as it would lie on the board.
json BlockOffsets(const Piece& piece) {
    // The first block is the anchor, so the list starts with [0, 0]; without it there is nothing
    // to measure from and the list stays empty.
    json out = json::array();
    if (piece.blockObjs.empty() || !piece.blockObjs[0]) return out;
    const float rot = piece.transform().rotationZ() * Mathf::Deg2Rad;
    const float cs = std::cos(rot), sn = std::sin(rot);
    const Vector3 anchor = piece.blockObjs[0]->transform().localPosition();
    for (const auto& b : piece.blockObjs) {
        if (!b) continue;
        // Block positions are local to the piece, so its z rotation has to be applied by hand. At
        // 90 degrees a block at d = (1, 0) becomes dx = 0, dy = 1 and is written as [1, 0], row
        // first. Rounding absorbs the small error that the sine and cosine leave.
        const Vector3 d = b->transform().localPosition() - anchor;
        const float dx = cs * d.x - sn * d.y;
        const float dy = sn * d.x + cs * d.y;
        out.push_back(json::array({static_cast<int>(std::lround(dy)), static_cast<int>(std::lround(dx))}));
    }
    return out;
}

json Popups() {
    json out = json::array();
    auto* popups = Quillon::Common::PopupManager::Exists() ? Quillon::Common::PopupManager::Instance() : nullptr;
    if (!popups) return out;
    for (Quillon::Common::Popup* popup : popups->ActivePopups()) {
        const std::string* id = popups->GetIdOfPopup(popup);
        out.push_back(id ? *id : std::string("?"));
    }
    return out;
}
// Boosters: stock, ads left and count text by booster index, and the armed kind; the timed bar's
// level to two decimals; the bombs on the board with the placements they have left.
void AddModesAndBoosters(json& d) {
    World* world = World::Current();
    if (!world) return;
    // The keys below exist only while the world holds the object they describe, so looking up a
    // missing one yields null rather than an empty value.
    if (auto* boosters = world->FindObjectOfType<BoosterManager>()) {
        json stock = json::array(), ads = json::array(), texts = json::array();
        for (const HintInfor& hint : boosters->hintInfors) {
            stock.push_back(hint.current);
            ads.push_back(hint.adsCanGet);
            texts.push_back(BoosterManager::CountText(hint));
        }
        d["boosterStock"] = stock;
        d["boosterAds"] = ads;
        d["boosterTexts"] = texts;
        d["boosterArmed"] = std::string(BoosterTypeName(boosters->GetBoosterType()));
    }
    const GameManager* gm = GameManager::Exists() ? GameManager::Instance() : nullptr;
    const rules::Game* game = gm ? gm->RunningRules() : nullptr;
    if (world->FindObjectOfType<TimeMode>()) {
        // The bar counts as 0 unless a timed game is running. The rounding takes 0.237 to 23.7,
        // then 24, then 0.24.
        const double level = game && game->state().mode == GameMode::TIMED ? game->state().bar.level : 0.0;
        d["timeBar"] = std::round(level * 100) / 100;
    }
    if (world->FindObjectOfType<BombMode>()) {
        json bombs = json::array();
        // With BombMode present but no bomb game running, the key is still written, as an empty
        // array.
        if (game && game->state().mode == GameMode::BOMB) {
            for (const rules::Bomb& b : game->state().position.bombs) bombs.push_back({{"cell", b.cell}, {"steps", b.steps}});
        }
        d["bombs"] = bombs;
    }
}
// Achievements (authoring order) with their state, the test mode, and the rank board held now.
json RankLine(const RankInfo& line) {
    return {{"rank", line.rank},
            {"name", line.name},
            {"score", line.score},
            {"verified", line.verified}};
}

// Unlike the boosters' keys, these are written every time. With no rank board, rankBoard is [] and
// rankPlayer is a JSON null, for which Find returns a pointer to that null and not nullptr.
void AddMeta(json& d) {
    json achievements = json::array();
    if (AchievementManager::Exists()) {
        for (const auto& a : AchievementManager::Instance()->achievements) {
            achievements.push_back({{"id", a->id}, {"completed", a->IsGoalCompleted()}, {"claimed", a->IsRewardClaimed()}});
        }
    }
    d["achievements"] = achievements;
    d["testMode"] = TestModeManager::Exists() && TestModeManager::Instance()->TestModeOn();
    json rows = json::array();
    json player = nullptr;
    if (ServerManager::Exists()) {
        if (const RankBoard* board = ServerManager::Instance()->CurrentRankBoard()) {
            for (const RankInfo& line : board->ranks) {
                rows.push_back(RankLine(line));
            }
            player = RankLine(board->playerRank);
        }
    }
    d["rankBoard"] = rows;
    d["rankPlayer"] = player;
}
}  // namespace

// ordered_json keeps keys in the order they are first assigned, so the sequence of statements here
// is the sequence in the output.
json StateDump::Capture(GameScene& scene) {
    json d = json::object();
    d["frame"] = Time::frameCount();
    d["time"] = Time::timeAsDouble();
    auto* screens = Quillon::Common::ScreenManager::Exists() ? Quillon::Common::ScreenManager::Instance() : nullptr;
    d["screen"] = screens ? screens->CurrentScreenId() : std::string();
    d["popups"] = Popups();
    GameManager* gm = scene.gameManager.get();
    d["mode"] = gm ? GameModeName(gm->GetGameMode()) : "";
    d["score"] = gm ? gm->CurrentScore() : 0;
    d["best"] = gm ? gm->BestScore() : 0;
    d["gameCount"] = gm ? gm->GameCount() : 0;
    d["tutorial"] = gm ? gm->GetGameSetting().tutorialClassic : false;
    PlayManager* play = scene.playManager.get();
    d["playing"] = play ? play->IsPlayingGame() : false;
    d["board"] = Board(scene.board.get(), false);
    d["shownBoard"] = Board(scene.board.get(), true);
    json tray = json::array(), selectable = json::array(), blocks = json::array();
    if (PieceManager* dealer = scene.pieceManager.get()) {
        // The three arrays grow together, one entry per slot, so an index means the same slot in
        // each. An empty slot adds -1, false and [] to keep the later slots in place.
        for (const auto& ref : dealer->GetPiecesInGame()) {
            Piece* p = ref.get();
            tray.push_back(p ? p->pieceID : -1);
            selectable.push_back(p ? p->CanSelect : false);
            blocks.push_back(p ? BlockOffsets(*p) : json::array());
        }
        // Written only when the scene has a piece manager, as is noRoomBoosters; the three arrays
        // are written either way.
        d["gameOverRunning"] = dealer->IsGameOverRunning();
        // The boosters offered because no piece fits, by booster index; [] when none is.
        json helping = json::array();
        if (const NoRoomPrompt* prompt = dealer->noRoomPrompt.get(); prompt && prompt->IsOffering()) {
            for (int i = 0; i < static_cast<int>(prompt->helpMarks.size()); ++i) {
                if (prompt->Helps(i)) helping.push_back(i);
            }
        }
        d["noRoomBoosters"] = helping;
    }
    d["tray"] = tray;
    d["selectable"] = selectable;
    d["trayBlocks"] = blocks;
    const rules::Game* game = gm ? gm->RunningRules() : nullptr;
    d["undoSteps"] = game ? static_cast<int>(game->state().undo.size()) : 0;
    d["moves"] = game ? game->state().moves : 0;
    d["lost"] = game ? game->Lost() : false;
    if (TutorialManager* tutorial = TutorialManager::Exists() ? TutorialManager::Instance() : nullptr) {
        d["tutorialStep"] = tutorial->classicIndex;
    }
    AddModesAndBoosters(d);
    AddMeta(d);
    // The publisher SDK: its open dialogs, the consent answer, the place of the user and the
    // configuration.
    Quillon::Sdk::SdkManager* sdk = Quillon::Sdk::SdkManager::Instance();
    json sdkDialogs = json::array();
    if (sdk && sdk->sdkCanvas) {
        for (const std::string& name : sdk->sdkCanvas->OpenDialogNames()) sdkDialogs.push_back(name);
    }
    d["sdkDialogs"] = sdkDialogs;
    const Quillon::Sdk::ConsentManager* consent = Quillon::Sdk::SdkManager::ConsentManager();
    d["consentStatus"] = consent ? std::string(Quillon::Sdk::ConsentTypeName(consent->consentStatus)) : "";
    d["userLocation"] = consent ? std::string(Quillon::Sdk::UserLocationName(consent->userLocation)) : "";
    d["sdkConfigDownloaded"] = sdk ? sdk->configDownloaded() : false;
    return d;
}

// Takes one dot-separated part per turn: "board.0" looks up "board" in the object, then index 0 in
// the array found there. The result points into `dump`, so it is valid only while that object
// lives unchanged.
const json* StateDump::Find(const json& dump, const std::string& path) {
    const json* node = &dump;
    size_t start = 0;
    // `<=` lets a path that ends in a dot run one more turn with an empty part, so "board." is
    // refused instead of returning the whole board.
    while (start <= path.size()) {
        const size_t dot = path.find('.', start);
        const std::string part = path.substr(start, dot == std::string::npos ? std::string::npos : dot - start);
        if (node->is_object()) {
            auto it = node->find(part);
            if (it == node->end()) return nullptr;
            node = &*it;
        } else if (node->is_array()) {
            char* end = nullptr;
            const long index = std::strtol(part.c_str(), &end, 10);
            // The whole part must be a number within the array: "2x" stops at the x and "-1" is
            // negative, so both give null. strtol reads an empty part as 0, hence the separate
            // test for it.
            if (part.empty() || *end != '\0' || index < 0 || static_cast<size_t>(index) >= node->size()) return nullptr;
            node = &(*node)[static_cast<size_t>(index)];
        } else {
            return nullptr;
        }
        if (dot == std::string::npos) break;
        start = dot + 1;
    }
    return node;
}
