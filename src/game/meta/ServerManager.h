#pragma once
// The client of the rank server: sends the player's id and classic best score and keeps the board
// of the period asked for. Boards are cached for a few seconds of real time. With the server
// address "test" it works offline on a made-up board (the demo mode), on which the player stands
// with their real best.
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "common/framework/SingletonComponent.h"
#include "game/meta/RankBoard.h"
#include "game/meta/RankBoardType.h"
#include "platform/engine/Event.h"
#include "platform/engine/Routine.h"

class ServerManager : public Quillon::Common::SingletonComponent<ServerManager> {
  public:
    static constexpr const char* kServerSetting = "rank.server";
    static constexpr const char* kDemoAddress = "test";
    static constexpr const char* kPlayerIdKey = "player_id";
    static constexpr size_t kPlayerIdDigits = 32;
    static constexpr int kDemoPlayers = 99;  // the player among them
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
    // Makes the cached board of that period current; false (nothing changed) when none is cached.
    bool UseCachedBoard(RankBoardType rankBoardType);
    // Fills one line from the server's JSON; false (line untouched) when a member has a wrong type.
    static bool SetRankInfo(RankInfo& rankInfo, const nlohmann::json& node);

    void Awake() override;
    void Start() override;
    void Update() override;

  private:
    void UseBoard(RankBoardType type, RankBoard board);
    std::string RanksUrl(RankBoardType type, int score);

    std::string playerName;
    bool isConnected = false;
    std::optional<RankBoard> rankBoard;
    std::map<RankBoardType, RankBoard> rankBoardCache;
    double lastClearRankBoardCacheTime = 0;
    std::string playerId_;
};
