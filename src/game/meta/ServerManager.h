#pragma once
// The client of the rank server: sends the player's id and classic best score and keeps the board
// of the period asked for. Boards are cached for a few seconds of real time. With the server
// address "test" it works offline on a made-up board (the demo mode), on which the player stands
// with their real best.
//
// When a classic game ends, its action log goes to the server's "/submit" to be replayed there and
// marked verified, when the game manager says it may (GameManager::MaySubmitGame) and the server
// has that route; otherwise, or when the server refuses it, the classic best goes by the rank
// request as always. A server found without the route (404, 405 or 501) gets no more logs.
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "common/framework/SingletonComponent.h"
#include "game/flow/FinishedGame.h"
#include "game/meta/RankBoard.h"
#include "game/meta/RankBoardType.h"
#include "platform/engine/Event.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"

class GameManager;

class ServerManager : public Quillon::Common::SingletonComponent<ServerManager> {
  public:
    static constexpr const char* kServerSetting = "rank.server";
    static constexpr const char* kDemoAddress = "test";
    static constexpr const char* kPlayerIdKey = "player_id";
    static constexpr size_t kPlayerIdDigits = 32;
    static constexpr int kDemoPlayers = 99;  // the player among them
    // The largest log the server takes.
    static constexpr size_t kMaxSubmitBytes = 1 << 20;
    // Registers the server setting (the application lists it before the scene exists).
    static void RegisterSettings();
    // Query values are sent percent-encoded: letters, digits and "-._~" as they are.
    static std::string UrlEncode(const std::string& value);
    // Made-up players from 2500 points down to a few dozen, and the player with `score` in its
    // place among them (ties rank the player first).
    static RankBoard MakeDemoBoard(int score);

    std::string serverAddr = kDemoAddress;
    float cacheTime = 5;
    platform::Event<> PlayerNameChanged;

    const RankBoard* CurrentRankBoard() const { return rankBoard ? &*rankBoard : nullptr; }
    const RankInfo* CurrentPlayerRank() const {
        return rankBoard ? &rankBoard->playerRank : nullptr;
    }
    const std::string& PlayerName() const { return playerName; }
    bool IsConnected() const { return isConnected; }
    // A random identifier of 32 hex digits, made on first use and kept in the preferences; never a
    // hardware serial. A stored value of another form is replaced, as the server refuses it.
    std::string PlayerId();
    static bool IsPlayerId(const std::string& id);
    bool IsDemoMode() const { return serverAddr == kDemoAddress; }
    size_t cachedBoardCount() const { return rankBoardCache.size(); }

    // Makes the board of that period current: from the cache, the demo, or the server. A failed
    // request changes nothing.
    platform::Routine GetServerRanks(RankBoardType rankBoardType, int score);
    platform::Routine PingServer();
    // A finished game reaches the board: its log submitted, or else its mode's best reported by
    // the rank request. Classic games only; nothing in the demo mode.
    platform::Routine ReportFinishedGame(FinishedGame game);
    // The server lacks "/submit": finished games go by the rank request.
    bool SubmitsUnsupported() const { return !noSubmitAt_.empty() && noSubmitAt_ == serverAddr; }
    // Makes the cached board of that period current; false (nothing changed) when none is cached.
    bool UseCachedBoard(RankBoardType rankBoardType);
    // Fills one line from the server's JSON; false (line untouched) when a member has a wrong type.
    static bool SetRankInfo(RankInfo& rankInfo, const nlohmann::json& node);

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

  private:
    void UseBoard(RankBoardType type, RankBoard board);
    std::string RanksUrl(RankBoardType type, int score);
    // The rank request itself, whatever the cache holds.
    platform::Routine RequestRanks(RankBoardType rankBoardType, int score);

    std::string playerName;
    bool isConnected = false;
    std::optional<RankBoard> rankBoard;
    std::map<RankBoardType, RankBoard> rankBoardCache;
    double lastClearRankBoardCacheTime = 0;
    std::string playerId_;
    std::string noSubmitAt_;  // the address found without "/submit"
    platform::Ref<GameManager> gameManager_;
    platform::EventToken finishedToken_ = 0;
};
