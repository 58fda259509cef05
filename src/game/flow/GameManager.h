#pragma once
#include <functional>
#include <string>
#include <vector>

#include "common/framework/ISaveable.h"
#include "common/framework/SingletonComponent.h"
#include "game/flow/GameMode.h"
#include "game/flow/GameSetting.h"
#include "game/flow/PlayRecord.h"
#include "game/modes/DataInGame.h"
#include "platform/engine/Event.h"
#include "platform/engine/Ref.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Text.h"

// Owns the play of a game: the chosen mode, the scores, the resume records of all modes, the
// settings, the game count and the daily play records. Starts, replays and ends games.
class GameManager : public Quillon::Common::SingletonComponent<GameManager>,
                    public Quillon::Common::ISaveable {
public:
    static constexpr int BOARD_SIZE = 10;
    static constexpr int MAX_STEP_SHOW_BOMB = 5;
    static constexpr int MAX_STEPS_BOMB_ITEM = 9;
    static constexpr int MAX_FILL_TIME = 10;

    platform::Event<> SetupPlayGame;
    platform::Event<> ReturnHome;
    platform::Event<> GameModeChanged;
    int SCORE_ONE_BLOCK = 1;
    int SCORE_DESTROY_ONE_BLOCK = 1;
    platform::Ref<platform::UI::Text> bestScoreText;
    platform::Ref<platform::UI::Text> currentScoreText;
    std::vector<platform::Ref<platform::UI::Button>> buttonsInGame;

    GameMode GetGameMode() const { return gameMode_; }
    DataInGame& GetDataInGame() { return dataInGame_; }
    GameSetting& GetGameSetting() { return gameSetting_; }
    const GameSetting& GetGameSetting() const { return gameSetting_; }
    DataMode* GetCurrentDataMode() { return currentDataMode_; }
    int CurrentScore() const { return currentScore_; }
    int BestScore() const { return bestScore_; }
    int GameCount() const { return gameCount_; }
    const std::vector<PlayRecord>& PlayRecords() const { return playRecords_; }
    int currentBoardSize() const { return currentBoardSize_; }
    void SetCurrentBoardSize(int size) { currentBoardSize_ = size; }
    bool TutorialMode() const { return tutorialMode_; }

    void SetGameMode(GameMode gameMode);
    void PlayGame();
    void ReplayGame();
    void GoHome();
    void ClearData();
    void GameOverProccess();
    void GameOver();
    void UpdateScore(int score);
    int GetBestScore(GameMode gameMode);
    int IncreaseGameCount();
    void EnableButtons(bool enabled);
    void TryToShowInterstialAd(const std::string& location, bool respectInterval,
                               std::function<void()> callback);
    void SaveDataMode();
    void SaveSetting();
    void LoadSetting();
    void LoadData();
    void SwitchToNextLanguage();

    std::string SaveId() const override { return "game"; }
    nlohmann::ordered_json Save() override;

    void Awake() override;
    void Start() override;
    void OnApplicationPause(bool paused) override;

private:
    void UpdateDailyRecord();
    void RefreshScoreTexts();

    GameMode gameMode_ = GameMode::CLASSIC;
    DataInGame dataInGame_;
    GameSetting gameSetting_;
    int currentScore_ = 0;
    int bestScore_ = 0;
    int gameCount_ = 0;
    std::vector<PlayRecord> playRecords_;
    DataMode* currentDataMode_ = nullptr;
    int currentBoardSize_ = 10;
    bool tutorialMode_ = false;
};
