/*
 * Runs the player's games on top of the rules: the modes and the daily challenge have slots, and
 * EnsureGame fills the current one on first use from stored data or with a new game. Actions go
 * through Execute, which applies them, logs them with a hash of the resulting state and stores
 * record and log. gameMode_ and daily_ choose the slot, so they must be right before a game is
 * read or changed. A loss enters at GameOverProccess, which offers the rescues; GameOver then
 * copies the ended game before ClearData replaces it.
 */
#include "game/flow/GameManager.h"

#include <algorithm>
#include <climits>
#include <sstream>

#include "common/framework/SaveManager.h"
#include "common/framework/SaveSection.h"
#include "common/framework/PopupManager.h"
#include "common/services/AnalyticsManager.h"
#include "common/services/AppConfigManager.h"
#include "common/services/LocalizationManager.h"
#include "game/board/PieceManager.h"
#include "game/board/PlayManager.h"
#include "game/flow/TutorialManager.h"
#include "game/modes/GameLogs.h"
#include "game/modes/ResumeRecord.h"
#include "game/rules/DailyGame.h"
#include "game/rules/RulesHash.h"
#include "game/rules/Scoring.h"
#include "game/rules/WholeGame.h"
#include "platform/engine/Input.h"
#include "platform/engine/Time.h"
#include "platform/services/Clock.h"
#include "platform/services/Log.h"
#include "platform/services/Preferences.h"

using namespace Quillon::Common;
namespace Log = platform::Log;
using platform::Preferences;

namespace {
constexpr const char* kDataInGameKey = "data_in_game";
constexpr const char* kSettingsKey = "game_settings";
}  // namespace

void GameManager::Awake() {
    SetInstance();
    // The context must be connected by now: LoadData also reads this object's section through the
    // save manager.
    context().save->Register(*this);
    LoadData();
    LoadSetting();
}

void GameManager::Start() {
    currentBoardSize_ = 10;
    platform::Input::SetMultiTouchEnabled(false);
    context().localization->RefreshAll();
}

void GameManager::LoadData() {
    Preferences& prefs = Preferences::Instance();
    const std::string text = prefs.GetString(kDataInGameKey, "");
    if (!text.empty()) {
        if (auto parsed = DataInGame::FromText(text)) {
            dataInGame_ = std::move(*parsed);
        } else {
            // Keep the unreadable text for a person to look at; the game starts afresh.
            Log::Warning("Resume data could not be read; kept as data_in_game.bad, starting afresh");
            prefs.SetString("data_in_game.bad", text);
            dataInGame_ = DataInGame{};
        }
    }
    dataInGame_.Load();
    dataInGame_.AddMissingModes();
    // Looked up only once the missing modes are in place. The pointer leads to a record of
    // dataInGame_, so code that replaces dataInGame_ must look it up again.
    currentDataMode_ = dataInGame_.FindDataMode(gameMode_);

    dailyRecords_ = DailyChallenge::FromText(prefs.GetString(DailyChallenge::kKey, ""));

    // Reset first, so that a load that finds no section leaves zeros and an empty list instead of
    // earlier values.
    gameCount_ = 0;
    assistedGames_ = 0;
    playRecords_.clear();
    if (auto section = context().save->LoadSave(*this)) {
        gameCount_ = std::max(0, SaveSection::Int32(*section, "game_count"));
        assistedGames_ = std::max(0, SaveSection::Int32(*section, "assisted_games"));
        for (const auto& node : SaveSection::Array(*section, "play_records")) {
            PlayRecord r;
            r.timestamp = SaveSection::Int32(node, "ts");
            // Read as 64 bits and clamped before the cast, so that an oversized stored best
            // becomes kMaxScore instead of wrapping to a wrong number.
            r.bestScore = static_cast<int>(
                std::clamp<int64_t>(SaveSection::Int(node, "best"), 0, rules::kMaxScore));
            playRecords_.push_back(r);
        }
    }
}

// With no stored settings the tutorial is switched on and the settings are written at once, so the
// next load finds text to parse. Unreadable text gives the defaults in memory only; the stored
// text stays until the next SaveSetting.
void GameManager::LoadSetting() {
    const std::string text = Preferences::Instance().GetString(kSettingsKey, "");
    if (text.empty()) {
        gameSetting_.tutorialClassic = true;
        SaveSetting();
        return;
    }
    if (auto parsed = GameSetting::FromText(text)) {
        gameSetting_ = *parsed;
    } else {
        Log::Warning("game_settings could not be read; using the defaults");
        gameSetting_ = GameSetting{};
    }
}

void GameManager::SaveSetting() { Preferences::Instance().SetString(kSettingsKey, gameSetting_.ToText()); }

// Writes the keys that LoadData reads back; assisted_games appears only once the count is above
// zero.
nlohmann::ordered_json GameManager::Save() {
    nlohmann::ordered_json section = nlohmann::ordered_json::object();
    section["game_count"] = gameCount_;
    if (assistedGames_ > 0) section["assisted_games"] = assistedGames_;
    nlohmann::ordered_json records = nlohmann::ordered_json::array();
    for (const PlayRecord& r : playRecords_) {
        nlohmann::ordered_json node = nlohmann::ordered_json::object();
        node["ts"] = r.timestamp;
        node["best"] = r.bestScore;
        records.push_back(node);
    }
    section["play_records"] = records;
    return section;
}

void GameManager::SeedGameStream(uint64_t sessionSeed) {
    gameStream_ = rules::Rng(rules::Rng::GameSeed(sessionSeed));
}

// Takes one value from the session's stream for each game, so a session seed gives the same games
// as long as the calls come in the same order. Another call anywhere shifts the games after it.
rules::Rng GameManager::NextGameRng() { return rules::Rng(gameStream_.Next()); }

// Returns the game of the current slot, building it if the slot is empty. The daily challenge has
// its own path; otherwise the mode's stored record is read, and a mode without a record gets a new
// game with best 0.
rules::Game& GameManager::EnsureGame() {
    std::optional<rules::Game>& slot = Current();
    if (slot) return *slot;
    if (daily_) return ResumeDaily();
    const rules::ScoreRules scoring{SCORE_ONE_BLOCK, SCORE_DESTROY_ONE_BLOCK};
    rules::GameState state;
    bool continued = false;
    if (const DataMode* record = dataInGame_.FindDataMode(gameMode_)) {
        std::vector<std::string> problems;
        state = ResumeRecord::Read(*record, *catalog_, NextGameRng(), problems);
        for (const std::string& problem : problems) {
            Log::Warning(std::string("Resume data of ") + GameModeName(gameMode_) + ": " + problem);
        }
        // The game goes on with its own log and stream when the log replays to the record. The
        // timed bar's clock is not in the log, so a timed game's log starts again here.
        const GameLogs::Logs stored =
            GameLogs::FromText(Preferences::Instance().GetString(GameLogs::kKey, ""), *catalog_);
        const auto& log = stored[static_cast<size_t>(gameMode_)];
        if (log && problems.empty() && gameMode_ != GameMode::TIMED) {
            if (auto resumed = GameLogs::Resume(*log, state, *catalog_, platform::Time::fixedDeltaTime())) {
                state = std::move(*resumed);
                logs_[static_cast<size_t>(gameMode_)] = *log;
                logTexts_[static_cast<size_t>(gameMode_)].Reset();
                continued = true;
            }
        }
    } else {
        state = rules::Game::NewGame(*catalog_, gameMode_, NextGameRng(), 0, false);
    }
    // Set after the resume, which replaces the whole state and would otherwise bring its own
    // scoring along.
    state.scoring = scoring;
    // A stored level of 1.0 comes back as 0.999 and a negative one as 0.
    if (gameMode_ == GameMode::TIMED) {
        // The bar's level is kept with the settings, as it always was.
        state.bar.level = std::clamp(gameSetting_.fillTimer, 0.f, 0.999f);
        state.bar.draining = true;
    }
    slot.emplace(*catalog_, std::move(state));
    // A resumed log already leads up to this state. Otherwise a new one starts here, after the
    // slot is filled, because BeginLog copies its start state from the slot.
    if (!continued) BeginLog();
    return *slot;
}

// The daily game under way goes on where it was stored, with its day's stream; with none, a game
// of today's deals is set up.
rules::Game& GameManager::ResumeDaily() {
    // StartDailyGame fills the slot and begins its log, so nothing of the resume path below is
    // needed.
    if (!dailyRecords_.HasAttempt()) {
        StartDailyGame();
        return *games_[kDailySlot];
    }
    std::vector<std::string> problems;
    rules::GameState state = ResumeRecord::Read(dailyRecords_.Record(), *catalog_,
                                                rules::Rng::FromState(dailyRecords_.AttemptStream()), problems);
    for (const std::string& problem : problems) Log::Warning("Resume data of the daily challenge: " + problem);
    bool continued = false;
    const auto log = GameLogs::LogFromText(Preferences::Instance().GetString(DailyChallenge::kLogKey, ""), *catalog_);
    // A record that was read with problems may differ from the game the log describes, so the log
    // is then left out and a new one begins.
    if (log && problems.empty()) {
        if (auto resumed = GameLogs::Resume(*log, state, *catalog_, platform::Time::fixedDeltaTime())) {
            state = std::move(*resumed);
            logs_[kDailySlot] = *log;
            logTexts_[kDailySlot].Reset();
            continued = true;
        }
    }
    state.scoring = {SCORE_ONE_BLOCK, SCORE_DESTROY_ONE_BLOCK};
    games_[kDailySlot].emplace(*catalog_, std::move(state));
    if (!continued) BeginLog();
    return *games_[kDailySlot];
}

void GameManager::StartDailyGame() {
    // Read once, so that the attempt, the deals and the best belong to the same day even if
    // midnight passes during the call. daily_ must already be set, since BeginLog works on the
    // current slot.
    const rules::CivilDate today = DailyChallenge::Today();
    dailyRecords_.BeginAttempt(today);
    games_[kDailySlot].emplace(*catalog_, rules::DailyGame(*catalog_, today, dailyRecords_.BestOf(today),
                                                           {SCORE_ONE_BLOCK, SCORE_DESTROY_ONE_BLOCK}));
    BeginLog();
}

// Books the result of the game in the daily slot, then empties the slot so that EnsureGame cannot
// go on with the ended game. A tutorial game is not booked, and an empty slot books nothing, so a
// caller that wants a stored attempt counted has to load it first.
void GameManager::EndDailyAttempt() {
    if (const auto& game = games_[kDailySlot]; game && !game->state().tutorial) {
        dailyRecords_.EndAttempt(game->state().score, game->state().moves, game->state().assisted);
    }
    games_[kDailySlot].reset();
    Preferences::Instance().SetString(DailyChallenge::kKey, dailyRecords_.ToText());
}

// Needs a game in the daily slot; SaveDataMode checks that before calling. The stream's state is
// stored beside the record because ResumeDaily deals on from it.
void GameManager::StoreDaily() {
    const rules::GameState& s = games_[kDailySlot]->state();
    ResumeRecord::Write(s, dailyRecords_.Record());
    dailyRecords_.SetAttemptStream(s.rng.state());
    dailyRecords_.Progress(s.score, s.moves, s.assisted);
    Preferences::Instance().SetString(DailyChallenge::kKey, dailyRecords_.ToText());
}

bool GameManager::IsAssisted() const {
    const auto& slot = games_[SlotIndex()];
    return slot && slot->state().assisted;
}

// Goes through Execute so that the mark is logged and stored like other actions. The check keeps a
// second call from trying it again.
void GameManager::MarkAssisted() {
    if (!IsAssisted()) Execute(rules::Assist{});
}

void GameManager::SetDailyChallenge() {
    // Both fields are set before CurrentScore is asked, as it picks the slot or the stored record
    // by them.
    daily_ = true;
    gameMode_ = GameMode::CLASSIC;
    currentDataMode_ = dataInGame_.FindDataMode(gameMode_);
    shownScore_ = CurrentScore();
    GameModeChanged.Invoke();
}

const rules::Game& GameManager::Rules() { return EnsureGame(); }

// Never builds a game: the live score counts if the slot is filled, else the stored record's, else
// 0. Screens can therefore ask for it without starting anything.
int GameManager::CurrentScore() const {
    const auto& slot = games_[SlotIndex()];
    if (slot) return slot->state().score;
    if (daily_) return dailyRecords_.Record().currentScore;
    return currentDataMode_ ? currentDataMode_->currentScore : 0;
}

// Follows the same order as CurrentScore, but with an empty daily slot it gives the best of today,
// not of the day the stored attempt was begun.
int GameManager::BestScore() const {
    const auto& slot = games_[SlotIndex()];
    if (slot) return slot->state().best;
    if (daily_) return dailyRecords_.BestOf(DailyChallenge::Today());
    return currentDataMode_ ? currentDataMode_->bestScore : 0;
}

bool GameManager::TutorialMode() const {
    const auto& slot = games_[SlotIndex()];
    return slot && slot->state().tutorial;
}

void GameManager::BeginLog() {
    const auto& slot = games_[SlotIndex()];
    if (!slot) return;
    // The log keeps a copy of the state as its start, so this must run after the slot is filled
    // and before the next action. The cached text belongs to the log just replaced and is reset
    // with it.
    logs_[SlotIndex()] = rules::LoggedGame{slot->state(), {}};
    logTexts_[SlotIndex()].Reset();
}

void GameManager::StoreLogs() {
    if (TutorialMode()) return;
    const float tick = platform::Time::fixedDeltaTime();
    if (daily_) {
        const rules::LoggedGame& log = logs_[kDailySlot];
        // A log over the limit is replaced by empty text rather than cut, because a cut log would
        // end before the stored record.
        Preferences::Instance().SetString(
            DailyChallenge::kLogKey, log.actions.size() > GameLogs::kMaxStoredActions
                                         ? std::string()
                                         : logTexts_[kDailySlot].Of(log, *catalog_, tick));
        return;
    }
    // An entry stays null for a mode whose slot is empty or whose log is too long. The others
    // point into logTexts_, one cache for each mode, so they hold until ToText has joined them.
    std::array<const std::string*, 3> texts{};
    for (size_t mode = 0; mode < texts.size(); ++mode) {
        if (games_[mode] && logs_[mode].actions.size() <= GameLogs::kMaxStoredActions)
            texts[mode] = &logTexts_[mode].Of(logs_[mode], *catalog_, tick);
    }
    Preferences::Instance().SetString(GameLogs::kKey, GameLogs::ToText(texts));
}

rules::Outcome GameManager::Execute(const rules::Action& action) {
    rules::Game& game = EnsureGame();
    // Taken before the action runs: the log entry pairs the tick at which the action was made with
    // the hash of the state after it.
    const int64_t ticks = game.state().ticks;
    rules::Outcome out = game.Execute(action);
    // A refused action is neither logged nor stored.
    if (!out.applied) return out;
    const bool tick = std::holds_alternative<rules::Tick>(action);
    rules::LoggedGame& log = logs_[SlotIndex()];
    // Steps are implied by the actions' stamps, but the one in which the bar ran full and the
    // blocks fell is written down: the log then reaches every board the record was stored with.
    if ((!tick || out.barFull) && log.actions.size() < rules::ActionLog::kMaxActions) {
        const rules::LoggedAction logged{ticks, action, rules::HashState(game.state())};
        log.actions.push_back(logged);
        ActionLogged.Invoke(logged);
    }
    // Taking the rescue lets GameOverProccess react to the next loss.
    if (std::holds_alternative<rules::Rescue>(action)) rescueOffered_ = false;
    if (daily_ && std::holds_alternative<rules::EndTutorial>(action)) {
        // The tutorial was played before the day's first game, which begins afresh now.
        StartDailyGame();
        GameLogStarted.Invoke(games_[kDailySlot]->state());
        if (PlayManager* play = PlayManager::Instance()) play->ShowRules();
    }
    if (out.barChanged || out.barFull) StoreBar();
    // Plain ticks stop here, which spares writing record and log at every fixed step. A tick that
    // filled the bar also moved blocks, so it goes on to be stored.
    if (tick && !out.barFull) return out;
    SaveDataMode();
    StoreLogs();
    UpdateDailyRecord();
    return out;
}

// Puts a ready state into the current slot, so the mode must be chosen first. The log starts again
// from that state, and the shown score jumps straight to the state's score.
void GameManager::LoadRulesState(rules::GameState state) {
    Current().emplace(*catalog_, std::move(state));
    BeginLog();
    GameLogStarted.Invoke(Rules().state());
    SaveDataMode();
    StoreLogs();
    shownScore_ = CurrentScore();
    RefreshScoreTexts();
}

// Works on the timed slot whatever the current mode is. EnsureGame takes the level back from
// fillTimer when it rebuilds a timed game.
void GameManager::StoreBar() {
    const auto& timed = games_[static_cast<size_t>(GameMode::TIMED)];
    if (!timed) return;
    gameSetting_.fillTimer = timed->state().bar.level;
    SaveSetting();
}

void GameManager::SetGameMode(GameMode gameMode) {
    // Cleared before CurrentScore is asked, which would otherwise answer for the daily challenge.
    // The daily slot itself is left as it is, so that game can go on later.
    daily_ = false;
    gameMode_ = gameMode;
    currentDataMode_ = dataInGame_.FindDataMode(gameMode);
    shownScore_ = CurrentScore();
    GameModeChanged.Invoke();
}

void GameManager::PlayGame() {
    Log::Info("PlayGame gameCount=" + std::to_string(gameCount_) + " gameMode=" + GameModeName(gameMode_));
    currentDataMode_ = dataInGame_.FindDataMode(gameMode_);
    rescueOffered_ = false;
    if (daily_ && dailyRecords_.HasAttempt() && dailyRecords_.AttemptDate() != DailyChallenge::Today()) {
        // Yesterday's game, left unfinished, ends where it stood; today's deals wait.
        EnsureGame();
        // The attempt was loaded just above so that there is a score and a move count to book. The
        // slot is empty afterwards, and the EnsureGame further down fills it again.
        EndDailyAttempt();
    }
    if (gameSetting_.tutorialClassic) {
        // The tutorial plays a game of its own; the stored one stays as it was until it is done.
        const int best = BestScore();
        // The best is read before this line because BestScore may take it from the very game that
        // emplace replaces.
        Current().emplace(*catalog_, rules::Game::NewGame(*catalog_, gameMode_, NextGameRng(), best, true,
                                                                {SCORE_ONE_BLOCK, SCORE_DESTROY_ONE_BLOCK}));
    }
    if (gameSetting_.tutorialClassic) BeginLog();
    // EnsureGame runs before SetupPlayGame goes out, so the listeners that set up the scene find a
    // game in the slot.
    GameLogStarted.Invoke(EnsureGame().state());
    SetupPlayGame.Invoke();
    shownScore_ = CurrentScore();
    // Adds nothing to the score, but enters it in today's record and refreshes the texts.
    UpdateScore(0);
    if (gameSetting_.tutorialClassic) {
        context().tutorial->ActiveTutorialClassic();
    }
    context().pieces->CheckPieceCanPlaceBoard();
    EnableButtons(true);
    context().analytics->LogLevelStart(static_cast<int>(gameMode_));
}

void GameManager::ReplayGame() {
    // Leaves a new game in the slot, so PlayGame starts that one instead of resuming the old
    // record.
    ClearData();
    PlayGame();
}

void GameManager::ClearData() {
    context().pieces->DestroyPiecesInGame();
    if (daily_) {
        EndDailyAttempt();
        StartDailyGame();
    } else {
        if (currentDataMode_) currentDataMode_->ClearData();
        // The best has to outlive the old game: after a game with a best of 500, the new one
        // starts with 500 as its best.
        const int best = BestScore();
        Current().emplace(*catalog_, rules::Game::NewGame(*catalog_, gameMode_, NextGameRng(), best, false,
                                                          {SCORE_ONE_BLOCK, SCORE_DESTROY_ONE_BLOCK}));
    }
    rescueOffered_ = false;
    BeginLog();
    SaveDataMode();
    StoreLogs();
    // Stores the new game's bar level, so that a later rebuild does not take over the level of the
    // game just cleared.
    if (gameMode_ == GameMode::TIMED) StoreBar();
    context().play->ClearData();
}

void GameManager::GoHome() {
    Log::Info("Go Home");
    // ReturnHome goes out from the callback, so the ad step comes before the scene changes.
    TryToShowInterstialAd("go_home", true, [this] { ReturnHome.Invoke(); });
}

// With 90 shown and a game score of 100, adding 20 gives min(110, 100) = 100: the display may lag
// behind the rules but not pass them.
void GameManager::UpdateScore(int score) {
    // The displays follow what the player has been shown; the rules hold the score itself.
    shownScore_ = std::min(rules::SaturatingAdd(shownScore_, score), CurrentScore());
    UpdateDailyRecord();
    RefreshScoreTexts();
}

// Keeps the newest day at the back and compares only that one with today. A new day gets a record
// starting at 0, and a score of 250 after 300 on the same day leaves 300. The save section is
// reported as changed only when a value really changed, so frequent calls cost little.
void GameManager::UpdateDailyRecord() {
    const int today = static_cast<int>(platform::Clock::TodayLocalTimestamp());
    if (playRecords_.empty() || playRecords_.back().timestamp != today) {
        playRecords_.push_back({today, 0});
        SectionChanged();
    }
    PlayRecord& last = playRecords_.back();
    if (CurrentScore() > last.bestScore) {
        last.bestScore = CurrentScore();
        SectionChanged();
    }
}

void GameManager::SectionChanged() {
    context().save->SectionChanged();
}

// The best text climbs with the shown score: with a best of 500 and 520 shown it reads 520, while
// in an assisted game it stays at 500. Either text may be unset.
void GameManager::RefreshScoreTexts() {
    // An assisted game's score raises no best, not even on the way.
    if (bestScoreText) bestScoreText->SetText(std::to_string(std::max(BestScore(), IsAssisted() ? 0 : shownScore_)));
    if (currentScoreText) currentScoreText->SetText(std::to_string(shownScore_));
}

// Answers for the given mode whatever is being played, the daily challenge included. A game in the
// slot comes first, since its best can be ahead of the stored record.
int GameManager::GetBestScore(GameMode gameMode) {
    if (const auto& slot = games_[static_cast<size_t>(gameMode)]) return slot->state().best;
    const DataMode* record = dataInGame_.FindDataMode(gameMode);
    return record ? record->bestScore : 0;
}

int GameManager::IncreaseGameCount() {
    SectionChanged();
    // Stops at INT_MAX, because overflowing a signed int is undefined behaviour.
    if (gameCount_ < INT_MAX) ++gameCount_;
    return gameCount_;
}

void GameManager::EnableButtons(bool enabled) {
    for (auto& button : buttonsInGame) {
        if (button) button->SetInteractable(enabled);
    }
}

void GameManager::TryToShowInterstialAd(const std::string& location, bool respectInterval,
                                        std::function<void()> callback) {
    (void)location;
    std::ostringstream now;
    now << platform::Time::realtimeSinceStartup();
    Log::Info(std::string("TryToShowInterstialAd respectInterval=") + (respectInterval ? "True" : "False") +
              " now=" + now.str() + " lastShowInterstitialTime=0");
    // Runs before this function returns, so callers must be ready for it at once. It may be empty,
    // as in OnApplicationPause.
    if (callback) callback();
}

void GameManager::SaveDataMode() {
    // A tutorial game sits in the same slot as a real one; writing it would overwrite the stored
    // game that is to be continued afterwards.
    if (TutorialMode()) return;
    const auto& slot = games_[SlotIndex()];
    if (!slot) return;
    if (daily_) {
        StoreDaily();
        return;
    }
    if (!currentDataMode_) return;
    // Updates the record in memory first, since the text stored next is made from it.
    ResumeRecord::Write(slot->state(), *currentDataMode_);
    Preferences::Instance().SetString(kDataInGameKey, dataInGame_.SaveDataModeText(*currentDataMode_));
}

void GameManager::GameOverProccess() {
    // One loss is one rescue or one game over, whichever path (the sweep, a bomb) comes first;
    // a path that arrives after the rescue finds the game no longer lost.
    if (rescueOffered_ || !CurrentRecord() || !EnsureGame().Lost()) return;
    const rules::GameState& state = EnsureGame().state();
    // Rescues come in a fixed order: the free revive while it is unused, then the second chance,
    // and game over once that is used too.
    if (!state.freeReviveUsed) {
        // The offer is an action of the game, so it is logged and stored before the popup opens.
        Execute(rules::OfferRescue{rules::RescueKind::FreeRevive});
        rescueOffered_ = true;
        PlayManager* play = context().play;
        context().popups->Show("free_revive", std::nullopt,
                               [play](bool, const std::optional<PopupData>&) { play->DestroyBlockSecondChance(); });
        return;
    }
    if (state.secondChanceUsed) {
        GameOver();
        return;
    }
    Execute(rules::OfferRescue{rules::RescueKind::SecondChance});
    rescueOffered_ = true;
    context().popups->Show("second_chance");
}

bool GameManager::MaySubmitGame() const {
    const rules::Game* game = RunningRules();
    if (gameMode_ != GameMode::CLASSIC || !game || !catalog_) return false;
    // A helped game is not the player's own play; a daily game counts once a day.
    if (game->state().assisted || (daily_ && !dailyRecords_.AttemptCounts())) return false;
    const rules::LoggedGame& log = GameLog();
    // The log reaches the game as it stands (a log that grew too long stopped short of it).
    const uint64_t reached = log.actions.empty() ? rules::HashState(log.start) : log.actions.back().hash;
    // Execute kept the state's hash with each logged action, so comparing the last one shows that
    // the log ends at this game without replaying it. The start state and the finished game are
    // checked on top of that.
    return reached == rules::HashState(game->state()) && rules::NewGameStream(log.start, *catalog_) &&
           rules::GameFinished(*game);
}

// The order matters: score, best and the finished copy are taken while the slot still holds the
// ended game, then ClearData puts a new one there. Listeners of GameFinished therefore get the
// ended game from lastFinished_, while the slot already holds the next.
void GameManager::GameOver() {
    const int score = CurrentScore();
    const int best = BestScore();
    KeepFinishedGame();
    ClearData();
    GameFinished.Invoke(lastFinished_);
    context().popups->Show("game_over", PopupData{score, best});
}

// Copies state and log, so the result survives the clearing of the slot. It must run before the
// daily attempt is ended, because the date and the question whether it counts are asked of the
// attempt under way.
void GameManager::KeepFinishedGame() {
    const rules::GameState& last = EnsureGame().state();
    lastFinished_ = FinishedGame{true, gameMode_, daily_, dailyRecords_.AttemptDate(),
                                 daily_ && !dailyRecords_.AttemptCounts(), last.assisted, last.score, last.best,
                                 last.moves, logs_[SlotIndex()], last, {}};
    if (MaySubmitGame()) {
        lastFinished_.verifiableLog =
            rules::ActionLog::Text(GameLog(), *catalog_, platform::Time::fixedDeltaTime());
    }
    if (last.assisted) ++assistedGames_;
}

void GameManager::SwitchToNextLanguage() {
    context().localization->SwitchToNextLanguage();
}

void GameManager::OnApplicationPause(bool paused) {
    if (paused) return;
    // Reached only on coming back to the foreground. The flag is asked for only once the
    // configuration has been downloaded.
    if (AppConfigManager::IsConfigDownloaded() && AppConfigManager::GetBool("restoreInterstitial")) {
        TryToShowInterstialAd("restore", true, {});
    }
}
