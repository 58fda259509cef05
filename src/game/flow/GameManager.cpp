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
#include "game/rules/RulesHash.h"
#include "game/rules/Scoring.h"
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
    currentDataMode_ = dataInGame_.FindDataMode(gameMode_);

    gameCount_ = 0;
    playRecords_.clear();
    if (auto section = context().save->LoadSave(*this)) {
        gameCount_ = std::max(0, SaveSection::Int32(*section, "game_count"));
        for (const auto& node : SaveSection::Array(*section, "play_records")) {
            PlayRecord r;
            r.timestamp = SaveSection::Int32(node, "ts");
            r.bestScore = static_cast<int>(
                std::clamp<int64_t>(SaveSection::Int(node, "best"), 0, rules::kMaxScore));
            playRecords_.push_back(r);
        }
    }
}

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

nlohmann::ordered_json GameManager::Save() {
    nlohmann::ordered_json section = nlohmann::ordered_json::object();
    section["game_count"] = gameCount_;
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

rules::Rng GameManager::NextGameRng() { return rules::Rng(gameStream_.Next()); }

rules::Game& GameManager::EnsureGame() {
    std::optional<rules::Game>& slot = Slot(gameMode_);
    if (slot) return *slot;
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
                continued = true;
            }
        }
    } else {
        state = rules::Game::NewGame(*catalog_, gameMode_, NextGameRng(), 0, false);
    }
    state.scoring = scoring;
    if (gameMode_ == GameMode::TIMED) {
        // The bar's level is kept with the settings, as it always was.
        state.bar.level = std::clamp(gameSetting_.fillTimer, 0.f, 0.999f);
        state.bar.draining = true;
    }
    slot.emplace(*catalog_, std::move(state));
    if (!continued) BeginLog();
    return *slot;
}

const rules::Game& GameManager::Rules() { return EnsureGame(); }

int GameManager::CurrentScore() const {
    const auto& slot = games_[static_cast<size_t>(gameMode_)];
    if (slot) return slot->state().score;
    return currentDataMode_ ? currentDataMode_->currentScore : 0;
}

int GameManager::BestScore() const {
    const auto& slot = games_[static_cast<size_t>(gameMode_)];
    if (slot) return slot->state().best;
    return currentDataMode_ ? currentDataMode_->bestScore : 0;
}

bool GameManager::TutorialMode() const {
    const auto& slot = games_[static_cast<size_t>(gameMode_)];
    return slot && slot->state().tutorial;
}

void GameManager::BeginLog() {
    const auto& slot = games_[static_cast<size_t>(gameMode_)];
    if (!slot) return;
    logs_[static_cast<size_t>(gameMode_)] = rules::LoggedGame{slot->state(), {}};
}

void GameManager::StoreLogs() {
    if (TutorialMode()) return;
    std::array<std::optional<rules::LoggedGame>, 3> logs;
    for (size_t mode = 0; mode < logs.size(); ++mode) {
        if (games_[mode]) logs[mode] = logs_[mode];
    }
    Preferences::Instance().SetString(GameLogs::kKey, GameLogs::ToText(logs, *catalog_, platform::Time::fixedDeltaTime()));
}

rules::Outcome GameManager::Execute(const rules::Action& action) {
    rules::Game& game = EnsureGame();
    const int64_t ticks = game.state().ticks;
    rules::Outcome out = game.Execute(action);
    if (!out.applied) return out;
    const bool tick = std::holds_alternative<rules::Tick>(action);
    rules::LoggedGame& log = logs_[static_cast<size_t>(gameMode_)];
    // Steps are implied by the actions' stamps, but the one in which the bar ran full and the
    // blocks fell is written down: the log then reaches every board the record was stored with.
    if ((!tick || out.barFull) && log.actions.size() < rules::ActionLog::kMaxActions) {
        const rules::LoggedAction logged{ticks, action, rules::HashState(game.state())};
        log.actions.push_back(logged);
        ActionLogged.Invoke(logged);
    }
    if (std::holds_alternative<rules::Rescue>(action)) rescueOffered_ = false;
    if (out.barChanged || out.barFull) StoreBar();
    if (tick && !out.barFull) return out;
    SaveDataMode();
    StoreLogs();
    UpdateDailyRecord();
    return out;
}

void GameManager::LoadRulesState(rules::GameState state) {
    Slot(gameMode_).emplace(*catalog_, std::move(state));
    BeginLog();
    GameLogStarted.Invoke(Rules().state());
    SaveDataMode();
    StoreLogs();
    shownScore_ = CurrentScore();
    RefreshScoreTexts();
}

void GameManager::StoreBar() {
    const auto& timed = games_[static_cast<size_t>(GameMode::TIMED)];
    if (!timed) return;
    gameSetting_.fillTimer = timed->state().bar.level;
    SaveSetting();
}

void GameManager::SetGameMode(GameMode gameMode) {
    gameMode_ = gameMode;
    currentDataMode_ = dataInGame_.FindDataMode(gameMode);
    shownScore_ = CurrentScore();
    GameModeChanged.Invoke();
}

void GameManager::PlayGame() {
    Log::Info("PlayGame gameCount=" + std::to_string(gameCount_) + " gameMode=" + GameModeName(gameMode_));
    currentDataMode_ = dataInGame_.FindDataMode(gameMode_);
    rescueOffered_ = false;
    if (gameSetting_.tutorialClassic) {
        // The tutorial plays a game of its own; the stored one stays as it was until it is done.
        const int best = BestScore();
        Slot(gameMode_).emplace(*catalog_, rules::Game::NewGame(*catalog_, gameMode_, NextGameRng(), best, true,
                                                                {SCORE_ONE_BLOCK, SCORE_DESTROY_ONE_BLOCK}));
    }
    if (gameSetting_.tutorialClassic) BeginLog();
    GameLogStarted.Invoke(EnsureGame().state());
    SetupPlayGame.Invoke();
    shownScore_ = CurrentScore();
    UpdateScore(0);
    if (gameSetting_.tutorialClassic) {
        context().tutorial->ActiveTutorialClassic();
    }
    context().pieces->CheckPieceCanPlaceBoard();
    EnableButtons(true);
    context().analytics->LogLevelStart(static_cast<int>(gameMode_));
}

void GameManager::ReplayGame() {
    ClearData();
    PlayGame();
}

void GameManager::ClearData() {
    context().pieces->DestroyPiecesInGame();
    if (currentDataMode_) currentDataMode_->ClearData();
    const int best = BestScore();
    Slot(gameMode_).emplace(*catalog_, rules::Game::NewGame(*catalog_, gameMode_, NextGameRng(), best, false,
                                                            {SCORE_ONE_BLOCK, SCORE_DESTROY_ONE_BLOCK}));
    rescueOffered_ = false;
    BeginLog();
    SaveDataMode();
    StoreLogs();
    if (gameMode_ == GameMode::TIMED) StoreBar();
    context().play->ClearData();
}

void GameManager::GoHome() {
    Log::Info("Go Home");
    TryToShowInterstialAd("go_home", true, [this] { ReturnHome.Invoke(); });
}

void GameManager::UpdateScore(int score) {
    // The displays follow what the player has been shown; the rules hold the score itself.
    shownScore_ = std::min(rules::SaturatingAdd(shownScore_, score), CurrentScore());
    UpdateDailyRecord();
    RefreshScoreTexts();
}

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

void GameManager::RefreshScoreTexts() {
    if (bestScoreText) bestScoreText->SetText(std::to_string(std::max(BestScore(), shownScore_)));
    if (currentScoreText) currentScoreText->SetText(std::to_string(shownScore_));
}

int GameManager::GetBestScore(GameMode gameMode) {
    if (const auto& slot = games_[static_cast<size_t>(gameMode)]) return slot->state().best;
    const DataMode* record = dataInGame_.FindDataMode(gameMode);
    return record ? record->bestScore : 0;
}

int GameManager::IncreaseGameCount() {
    SectionChanged();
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
    if (callback) callback();
}

void GameManager::SaveDataMode() {
    if (TutorialMode() || !currentDataMode_) return;
    const auto& slot = games_[static_cast<size_t>(gameMode_)];
    if (!slot) return;
    ResumeRecord::Write(slot->state(), *currentDataMode_);
    dataInGame_.SaveDataMode(*currentDataMode_);
    Preferences::Instance().SetString(kDataInGameKey, dataInGame_.ToText());
}

void GameManager::GameOverProccess() {
    // One loss is one rescue or one game over, whichever path (the sweep, a bomb) comes first;
    // a path that arrives after the rescue finds the game no longer lost.
    if (rescueOffered_ || !currentDataMode_ || !EnsureGame().Lost()) return;
    const rules::GameState& state = EnsureGame().state();
    if (!state.freeReviveUsed) {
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

void GameManager::GameOver() {
    const int score = CurrentScore();
    const int best = BestScore();
    ClearData();
    context().popups->Show("game_over", PopupData{score, best});
}

void GameManager::SwitchToNextLanguage() {
    context().localization->SwitchToNextLanguage();
}

void GameManager::OnApplicationPause(bool paused) {
    if (paused) return;
    if (AppConfigManager::IsConfigDownloaded() && AppConfigManager::GetBool("restoreInterstitial")) {
        TryToShowInterstialAd("restore", true, {});
    }
}
