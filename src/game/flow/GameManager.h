#pragma once
#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include <array>
#include <optional>

#include "common/framework/ISaveable.h"
#include "common/framework/SingletonComponent.h"
#include "game/flow/FinishedGame.h"
#include "game/flow/GameContext.h"
#include "game/flow/GameMode.h"
#include "game/flow/GameSetting.h"
#include "game/flow/PlayRecord.h"
#include "game/modes/DailyChallenge.h"
#include "game/modes/DataInGame.h"
#include "game/modes/GameLogs.h"
#include "game/rules/ActionLog.h"
#include "game/rules/Game.h"
#include "platform/engine/Event.h"
#include "platform/engine/Ref.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Text.h"

// Owns the play of a game: the chosen mode, the scores, the resume records of all modes, the
// settings, the game count and the daily play records. Starts, replays and ends games.
//
// The game itself is the rules core's state (one per mode, kept for the run): the scene shows it
// and changes it only through Execute, which stores the resume record from it after every action.
// The score displays follow the scene's presentation (UpdateScore), so they may lag the rules'
// score by the points of a clear still being shown.
class GameManager : public Quillon::Common::SingletonComponent<GameManager>,
                    public Quillon::Common::ISaveable,
                    public UsesGameContext {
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

    // Wiring, by the scene before the first frame: the pieces the rules deal and the session's seed.
    void SetCatalog(const rules::PieceCatalog& catalog) { catalog_ = &catalog; }
    const rules::PieceCatalog& Catalog() const { return *catalog_; }
    void SeedGameStream(uint64_t sessionSeed);

    // The rules of the chosen mode's game; a game is read from its record on first use.
    const rules::Game& Rules();
    // The chosen mode's game when one has been read or started, else none; never reads a record.
    const rules::Game* RunningRules() const {
        const auto& slot = games_[SlotIndex()];
        return slot ? &*slot : nullptr;
    }
    rules::Outcome Execute(const rules::Action& action);
    // Replaces the chosen mode's game by this state, as a resume would (tests and automation);
    // the scene is shown afresh by the play controller.
    void LoadRulesState(rules::GameState state);
    // The chosen mode's game from where it began (or, when its log was lost, was resumed) and the
    // actions played on it.
    const rules::LoggedGame& GameLog() const { return logs_[SlotIndex()]; }
    // A game is played from this state on (a game set up, begun or replaced); then each action.
    platform::Event<const rules::GameState&> GameLogStarted;
    platform::Event<const rules::LoggedAction&> ActionLogged;
    // Whether the chosen mode's game may go to the rank server as a verified game: a classic game
    // whose log runs whole from a new game (not the tutorial, not a game resumed without its log)
    // to its end, not helped by a hint, and of the daily challenge only the day's counted attempt.
    // The one place that decides it.
    bool MaySubmitGame() const;
    int ShownScore() const { return shownScore_; }

    GameMode GetGameMode() const { return gameMode_; }

    // The daily challenge, chosen beside the three modes: a classic game of the day's deals, with
    // a resume record and records of its own (DailyChallenge.h). GetGameMode() says CLASSIC.
    void SetDailyChallenge();
    bool IsDaily() const { return daily_; }
    const DailyChallenge& Daily() const { return dailyRecords_; }

    // The running game was helped by the solver's best move (the rules' Assist): it raises no
    // best score, its end makes no achievement progress, and it is not for the rank board. At game
    // over the next game has already begun, so ask LastFinishedGame().assisted there.
    bool IsAssisted() const;
    void MarkAssisted();
    // The game that ended last, with its log, kept after the next one has been set up.
    const FinishedGame& LastFinishedGame() const { return lastFinished_; }
    // A game ended (before its game-over popup opens).
    platform::Event<const FinishedGame&> GameFinished;
    // Games ended that were not assisted: what the achievements count.
    int CountedGames() const { return std::max(0, gameCount_ - assistedGames_); }

    DataInGame& GetDataInGame() { return dataInGame_; }
    GameSetting& GetGameSetting() { return gameSetting_; }
    const GameSetting& GetGameSetting() const { return gameSetting_; }
    DataMode* GetCurrentDataMode() { return CurrentRecord(); }
    int CurrentScore() const;
    int BestScore() const;
    int GameCount() const { return gameCount_; }
    const std::vector<PlayRecord>& PlayRecords() const { return playRecords_; }
    int currentBoardSize() const { return currentBoardSize_; }
    void SetCurrentBoardSize(int size) { currentBoardSize_ = size; }
    // The running game is the tutorial: nothing is stored while it lasts.
    bool TutorialMode() const;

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
    // The "game" section changed: the save store writes it at the end of the frame.
    void SectionChanged();
    void RefreshScoreTexts();
    // Games and logs are kept per mode, and the daily challenge's after them.
    static constexpr size_t kDailySlot = 3;
    size_t SlotIndex() const { return daily_ ? kDailySlot : static_cast<size_t>(gameMode_); }
    std::optional<rules::Game>& Current() { return games_[SlotIndex()]; }
    DataMode* CurrentRecord() { return daily_ ? &dailyRecords_.Record() : currentDataMode_; }
    rules::Game& EnsureGame();
    rules::Game& ResumeDaily();
    void StartDailyGame();
    void EndDailyAttempt();
    void StoreDaily();
    void KeepFinishedGame();
    void BeginLog();
    void StoreLogs();
    rules::Rng NextGameRng();
    void StoreBar();

    GameMode gameMode_ = GameMode::CLASSIC;
    DataInGame dataInGame_;
    GameSetting gameSetting_;
    int shownScore_ = 0;
    int gameCount_ = 0;
    const rules::PieceCatalog* catalog_ = nullptr;
    rules::Rng gameStream_;
    std::array<std::optional<rules::Game>, 4> games_;
    std::array<rules::LoggedGame, 4> logs_;
    std::array<GameLogs::LogText, 4> logTexts_;  // the stored text of each of logs_
    bool daily_ = false;
    DailyChallenge dailyRecords_;
    FinishedGame lastFinished_;
    int assistedGames_ = 0;  // of gameCount_; kept in the save section as "assisted_games"
    bool rescueOffered_ = false;  // a rescue popup for the current loss is up
    std::vector<PlayRecord> playRecords_;
    DataMode* currentDataMode_ = nullptr;
    int currentBoardSize_ = 10;
};
