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
#include "game/flow/ScoreLimits.h"
#include "game/flow/TutorialManager.h"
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
    SaveManager::Instance()->Register(*this);
    LoadData();
    LoadSetting();
}

void GameManager::Start() {
    currentBoardSize_ = 10;
    platform::Input::SetMultiTouchEnabled(false);
    if (LocalizationManager* loc = LocalizationManager::Instance()) loc->RefreshAll();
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
    if (auto section = SaveManager::Instance()->LoadSave(*this)) {
        gameCount_ = std::max(0, SaveSection::Int32(*section, "game_count"));
        for (const auto& node : SaveSection::Array(*section, "play_records")) {
            PlayRecord r;
            r.timestamp = SaveSection::Int32(node, "ts");
            r.bestScore = ScoreLimits::Clamp(SaveSection::Int(node, "best"));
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

void GameManager::SetGameMode(GameMode gameMode) {
    gameMode_ = gameMode;
    currentDataMode_ = dataInGame_.FindDataMode(gameMode);
    currentScore_ = currentDataMode_ ? currentDataMode_->currentScore : 0;
    bestScore_ = currentDataMode_ ? currentDataMode_->bestScore : 0;
    GameModeChanged.Invoke();
}

void GameManager::PlayGame() {
    Log::Info("PlayGame gameCount=" + std::to_string(gameCount_) + " gameMode=" + GameModeName(gameMode_));
    currentDataMode_ = dataInGame_.FindDataMode(gameMode_);
    SetupPlayGame.Invoke();
    currentScore_ = currentDataMode_ ? currentDataMode_->currentScore : 0;
    bestScore_ = currentDataMode_ ? currentDataMode_->bestScore : 0;
    UpdateScore(0);
    tutorialMode_ = gameSetting_.tutorialClassic;
    if (gameSetting_.tutorialClassic) {
        if (TutorialManager* tutorial = TutorialManager::Instance()) tutorial->ActiveTutorialClassic();
    }
    if (PieceManager* dealer = PieceManager::Instance()) dealer->CheckPieceCanPlaceBoard();
    EnableButtons(true);
    if (AnalyticsManager* analytics = AnalyticsManager::Instance()) {
        analytics->LogLevelStart(static_cast<int>(gameMode_));
    }
}

void GameManager::ReplayGame() {
    ClearData();
    PlayGame();
}

void GameManager::ClearData() {
    if (PieceManager* dealer = PieceManager::Instance()) dealer->DestroyPiecesInGame();
    if (currentDataMode_) currentDataMode_->ClearData();
    SaveDataMode();
    if (PlayManager* play = PlayManager::Instance()) play->ClearData();
}

void GameManager::GoHome() {
    Log::Info("Go Home");
    TryToShowInterstialAd("go_home", true, [this] { ReturnHome.Invoke(); });
}

void GameManager::UpdateScore(int score) {
    currentScore_ = ScoreLimits::Add(currentScore_, score);
    bestScore_ = std::max(bestScore_, currentScore_);
    if (currentDataMode_) {
        currentDataMode_->currentScore = currentScore_;
        currentDataMode_->bestScore = bestScore_;
    }
    UpdateDailyRecord();
    SaveDataMode();
    RefreshScoreTexts();
}

void GameManager::UpdateDailyRecord() {
    const int today = static_cast<int>(platform::Clock::TodayLocalTimestamp());
    if (playRecords_.empty() || playRecords_.back().timestamp != today) playRecords_.push_back({today, 0});
    PlayRecord& last = playRecords_.back();
    last.timestamp = today;
    last.bestScore = std::max(last.bestScore, currentScore_);
}

void GameManager::RefreshScoreTexts() {
    if (bestScoreText) bestScoreText->SetText(std::to_string(bestScore_));
    if (currentScoreText) currentScoreText->SetText(std::to_string(currentScore_));
}

int GameManager::GetBestScore(GameMode gameMode) {
    const DataMode* record = dataInGame_.FindDataMode(gameMode);
    return record ? record->bestScore : 0;
}

int GameManager::IncreaseGameCount() {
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
    if (tutorialMode_ || !currentDataMode_) return;
    dataInGame_.SaveDataMode(*currentDataMode_);
    Preferences::Instance().SetString(kDataInGameKey, dataInGame_.ToText());
}

void GameManager::GameOverProccess() {
    if (!currentDataMode_) return;
    if (!currentDataMode_->freeReviveUsed) {
        currentDataMode_->freeReviveUsed = true;
        if (PopupManager* popups = PopupManager::Instance()) {
            popups->Show("free_revive", std::nullopt, [](bool, const std::optional<PopupData>&) {
                if (PlayManager* play = PlayManager::Instance()) play->DestroyBlockSecondChance();
            });
        }
        return;
    }
    if (currentDataMode_->secondChanceUsed) {
        GameOver();
        return;
    }
    currentDataMode_->secondChanceUsed = true;
    if (PopupManager* popups = PopupManager::Instance()) popups->Show("second_chance");
}

void GameManager::GameOver() {
    ClearData();
    if (PopupManager* popups = PopupManager::Instance()) popups->Show("game_over", PopupData{currentScore_, bestScore_});
}

void GameManager::SwitchToNextLanguage() {
    if (LocalizationManager* loc = LocalizationManager::Instance()) loc->SwitchToNextLanguage();
}

void GameManager::OnApplicationPause(bool paused) {
    if (paused) return;
    if (AppConfigManager::IsConfigDownloaded() && AppConfigManager::GetBool("restoreInterstitial")) {
        TryToShowInterstialAd("restore", true, {});
    }
}
