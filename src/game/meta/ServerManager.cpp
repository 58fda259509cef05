/*
 * Fetches rank boards over HTTP and keeps one current board beside a cache with an entry per
 * period. Start subscribes to GameFinished, whose handler runs ReportFinishedGame; that posts the
 * game's log or falls through to RequestRanks, which GetServerRanks also uses after a cache miss.
 * New boards go through UseBoard, which fills the cache and the current board together. Awake must
 * come before the requests, as it reads the server address. The coroutines hold a Ref to the
 * manager and test it before they touch members after a wait, since the object may be destroyed
 * meanwhile.
 */
#include "game/meta/ServerManager.h"

#include <cmath>
#include <memory>
#include <random>

#include "game/flow/GameManager.h"
#include "game/meta/RankReply.h"
#include "platform/engine/HttpAwait.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Time.h"
#include "platform/services/HttpClient.h"
#include "platform/services/Log.h"
#include "platform/services/Preferences.h"
#include "platform/services/Settings.h"

using namespace platform;

namespace {
constexpr float kDemoRanksSeconds = 1.f;
constexpr float kDemoPingSeconds = 0.1f;

// Draws four random bits per digit, so 32 digits make a 128-bit id in the lower-case form that
// IsPlayerId accepts.
std::string RandomId() {
    std::random_device device;
    std::uniform_int_distribution<int> nibble(0, 15);
    static const char kHex[] = "0123456789abcdef";
    std::string id;
    for (size_t i = 0; i < ServerManager::kPlayerIdDigits; ++i) id += kHex[nibble(device)];
    return id;
}

// Gives the reason for a failure when the reply parser left none; status 0 means that no HTTP
// answer came, so the transport's error text is used instead.
std::string Describe(const HttpRequest& request) {
    if (request.status() == 0) return "no reply (" + request.errorText() + ")";
    return "HTTP status " + std::to_string(request.status());
}

// What a server without "/submit" answers a POST there.
bool NoSuchRoute(int status) {
    return status == 404 || status == 405 || status == 501;
}
}  // namespace

void ServerManager::RegisterSettings() {
    Settings::Instance().Register(
        kServerSetting, kDemoAddress,
        "Base URL of the rank server; \"test\" shows a made-up board offline");
}

std::string ServerManager::UrlEncode(const std::string& value) {
    static const char kHex[] = "0123456789ABCDEF";
    std::string out;
    for (unsigned char c : value) {
        const bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') ||
                           (c >= '0' && c <= '9') || c == '-' || c == '.' || c == '_' || c == '~';
        if (plain) {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += kHex[c >> 4];
            out += kHex[c & 15];
        }
    }
    return out;
}

// Each made-up score is 0.96 of the one before, and the player takes the first rank whose score
// they reach. With 2400 points, rank 1 holds 2500 and rank 2 would hold 2400, so the player gets
// rank 2 and the made-up 2400 moves to rank 3, because `made` is not lowered on the player's turn.
// The last rank goes to the player whatever the score, so playerRank is always filled.
RankBoard ServerManager::MakeDemoBoard(int score) {
    constexpr double kTop = 2500, kStep = 0.96;
    RankBoard board;
    bool placed = false;
    double made = kTop;
    for (int rank = 1; rank <= kDemoPlayers; ++rank) {
        const int next = static_cast<int>(std::lround(made));
        const bool player = !placed && (score >= next || rank == kDemoPlayers);
        board.ranks.push_back({rank, "Player" + std::to_string(rank), player ? score : next});
        if (player) {
            placed = true;
            board.playerRank = board.ranks.back();
        } else {
            made *= kStep;
        }
    }
    return board;
}

void ServerManager::Awake() {
    SetInstance();
    RegisterSettings();
    serverAddr = Settings::Instance().GetString(kServerSetting);
    if (serverAddr.empty()) serverAddr = kDemoAddress;
}

void ServerManager::Start() {
    if (IsDemoMode()) isConnected = true;
    lastClearRankBoardCacheTime = Time::realtimeSinceStartupAsDouble();
    gameManager_ = GameManager::Instance();
    if (gameManager_) {
        // The game is handed over by reference, but ReportFinishedGame takes it by value, so the
        // coroutine keeps its own copy after the event returns.
        finishedToken_ = gameManager_->GameFinished.Subscribe(
            [this](const FinishedGame& game) { StartCoroutine(ReportFinishedGame(game)); });
    }
}

void ServerManager::OnDestroy() {
    if (gameManager_) gameManager_->GameFinished.Unsubscribe(finishedToken_);
}

void ServerManager::Update() {
    const double now = Time::realtimeSinceStartupAsDouble();
    // The whole cache is dropped at once, not board by board, so cacheTime is the longest a board
    // stays, give or take a frame: with 5 seconds, one stored 4 seconds after the last clearing
    // lasts about 1 second more.
    if (now - lastClearRankBoardCacheTime > cacheTime) {
        rankBoardCache.clear();
        lastClearRankBoardCacheTime = now;
    }
}

std::string ServerManager::PlayerId() {
    if (!playerId_.empty()) return playerId_;
    Preferences& prefs = Preferences::Instance();
    playerId_ = prefs.GetString(kPlayerIdKey, "");
    if (!IsPlayerId(playerId_)) {
        if (!playerId_.empty())
            Log::Warning("[ServerManager] The stored player id is malformed; a new one is made");
        playerId_ = RandomId();
        prefs.SetString(kPlayerIdKey, playerId_);
    }
    return playerId_;
}

bool ServerManager::IsPlayerId(const std::string& id) {
    return id.size() == kPlayerIdDigits &&
           id.find_first_not_of("0123456789abcdef") == std::string::npos;
}

std::string ServerManager::RanksUrl(RankBoardType type, int score) {
    return serverAddr + "/getRanks?id=" + UrlEncode(PlayerId()) +
           "&type=" + UrlEncode(std::to_string(static_cast<int>(type))) +
           "&score=" + UrlEncode(std::to_string(score));
}

bool ServerManager::SetRankInfo(RankInfo& rankInfo, const nlohmann::json& node) {
    std::string why;
    RankInfo read;
    if (!RankReply::ReadRankInfo(node, read, why)) return false;
    // Parsing goes into a local first, so a node that fails halfway leaves the caller's line as it
    // was.
    rankInfo = std::move(read);
    return true;
}

void ServerManager::UseBoard(RankBoardType type, RankBoard board) {
    playerName = board.playerRank.name;
    // The cache takes its copy before the board is moved from; the other order would store an
    // emptied board.
    rankBoardCache[type] = board;
    rankBoard = std::move(board);
}

bool ServerManager::UseCachedBoard(RankBoardType rankBoardType) {
    const auto cached = rankBoardCache.find(rankBoardType);
    if (cached == rankBoardCache.end()) return false;
    rankBoard = cached->second;
    return true;
}

Routine ServerManager::GetServerRanks(RankBoardType rankBoardType, int score) {
    Ref<ServerManager> self(this);
    if (UseCachedBoard(rankBoardType)) co_return;
    if (IsDemoMode()) {
        co_await WaitForSeconds(kDemoRanksSeconds);
        if (!self) co_return;
        UseBoard(rankBoardType, MakeDemoBoard(score));
        co_return;
    }
    co_await RequestRanks(rankBoardType, score);
}

Routine ServerManager::RequestRanks(RankBoardType rankBoardType, int score) {
    Ref<ServerManager> self(this);
    std::shared_ptr<HttpRequest> request =
        HttpClient::Instance().Get(RanksUrl(rankBoardType, score));
    co_await *request;
    if (!self) co_return;
    std::string why;
    int skipped = 0;
    std::optional<RankBoard> board =
        request->error() == HttpError::Connection
            ? std::nullopt
            : RankReply::ParseRanks(request->status(), request->text(), why, &skipped);
    if (!board) {
        Log::Warning("[ServerManager] Rank request failed: " +
                     (why.empty() ? Describe(*request) : why) + "; the board stays as it was");
        co_return;
    }
    if (skipped > 0) {
        Log::Warning("[ServerManager] Skipped " + std::to_string(skipped) +
                     " rank lines that could not be read");
    }
    isConnected = true;
    UseBoard(rankBoardType, std::move(*board));
}

Routine ServerManager::PingServer() {
    Ref<ServerManager> self(this);
    if (IsDemoMode()) {
        co_await WaitForSeconds(kDemoPingSeconds);
        if (self) isConnected = true;
        co_return;
    }
    std::shared_ptr<HttpRequest> request = HttpClient::Instance().Get(serverAddr + "/ping");
    co_await *request;
    if (!self) co_return;
    std::string why;
    if (request->error() == HttpError::Connection ||
        !RankReply::ParsePing(request->status(), request->text(), why)) {
        Log::Warning("[ServerManager] Ping failed: " + (why.empty() ? Describe(*request) : why));
        co_return;
    }
    isConnected = true;
}

// Tries the log first and the rank request second. An empty log, one over kMaxSubmitBytes (exactly
// 1,048,576 bytes still goes), a server known to lack the route or a failed submission all lead to
// the second way.
Routine ServerManager::ReportFinishedGame(FinishedGame game) {
    Ref<ServerManager> self(this);
    if (game.mode != GameMode::CLASSIC || IsDemoMode()) co_return;
    if (!game.verifiableLog.empty() && game.verifiableLog.size() <= kMaxSubmitBytes &&
        !SubmitsUnsupported()) {
        // serverAddr is public and may change during the wait; the copy makes sure that
        // noSubmitAt_ names the server that was really asked.
        const std::string address = serverAddr;
        std::shared_ptr<HttpRequest> request =
            HttpClient::Instance().Post(address + "/submit?id=" + UrlEncode(PlayerId()),
                                        std::move(game.verifiableLog), "application/x-ndjson");
        co_await *request;
        if (!self) co_return;
        std::string why;
        if (request->error() != HttpError::Connection &&
            RankReply::ParseSubmit(request->status(), request->text(), why)) {
            isConnected = true;
            rankBoardCache.clear();  // every board has the game now
            Log::Info("[ServerManager] The game was verified and recorded by the rank server");
            co_return;
        }
        // Submission stops for this address only: once serverAddr differs, SubmitsUnsupported is
        // false again and logs are sent.
        if (NoSuchRoute(request->status())) noSubmitAt_ = address;
        Log::Warning(
            "[ServerManager] Game submission failed: " + (why.empty() ? Describe(*request) : why) +
            "; the best score goes by the rank request");
    }
    // A daily game reaches the board only verified: its best is the day's, not the classic one.
    if (game.daily) co_return;
    // GetServerRanks would not do here: with a cached board it returns without a request, and the
    // new best would never be sent.
    co_await RequestRanks(RankBoardType::Today, game.best);
}
