// A claimed achievement and its reward, with the game killed around the claim: the claim reaches
// the disk first, so a restart never offers the same reward again.
#include <signal.h>
#include <sqlite3.h>

#include <random>
#include <thread>

#include "common/framework/SaveManager.h"
#include "app/LattixProcess.h"
#include "game/meta/AchievementManager.h"
#include "game/support/GameFixture.h"

using namespace lattix::testing;
using json = nlohmann::json;

namespace {

// Achievement 1 (one finished game) gives one undo booster; the undo stock starts at 1.
constexpr int kStartStock = 1;
constexpr int kRewardedStock = 2;
constexpr const char* kClaim = "click AchievementButton\nwait 0.5\nclick ClaimButton\n";

class ClaimCrashTest : public GameFixture {
  protected:
    void SetUp() override {
        SkipTutorial();
        SeedPreference("qsdk_consent_status", "1");
    }
    void OneGameFinished() {
        std::ofstream(temp_.path() / "save.json") << R"({"game":{"game_count":1,"play_records":[]}})";
    }
    std::unique_ptr<PipedLattix> StartGame(int seed) {
        auto game = std::make_unique<PipedLattix>(
            std::vector<std::string>{"--headless", "--data-dir", temp_.path().string(), "--seed",
                                     std::to_string(seed), "--offline"},
            temp_.path());
        EXPECT_TRUE(game->Started());
        return game;
    }
    // What the disk holds, read while the game may still run.
    bool ClaimOnDisk() {
        std::ifstream in(temp_.path() / "save.json");
        const json save = json::parse(in, nullptr, false);
        return save.is_object() && save.contains("achievement") &&
               save["achievement"].value("claimed", json()) == json::array({1});
    }
    int UndoStockOnDisk() {
        sqlite3* db = nullptr;
        int stock = kStartStock;
        const std::string path = (temp_.path() / "prefs.sqlite").string();
        if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
            sqlite3_busy_timeout(db, 1000);
            sqlite3_stmt* query = nullptr;
            if (sqlite3_prepare_v2(db, "SELECT value FROM preferences WHERE key = 'UNDO'", -1, &query,
                                   nullptr) == SQLITE_OK &&
                sqlite3_step(query) == SQLITE_ROW) {
                stock = sqlite3_column_int(query, 0);
            }
            sqlite3_finalize(query);
        }
        sqlite3_close(db);
        return stock;
    }
    // After a restart: whether the achievement is claimed, and the undo stock once a second
    // claim was tried.
    std::pair<bool, int> RestartAndClaimAgain(int seed) {
        Launch(static_cast<uint64_t>(seed));
        Achievement& first = *AchievementManager::Instance()->achievements.front();
        const bool claimed = first.IsRewardClaimed();
        first.Claim();
        Quillon::Common::SaveManager::Instance()->Flush();
        const int stock = platform::Preferences::Instance().GetInt("UNDO", kStartStock);
        session_.reset();
        return {claimed, stock};
    }
};

TEST_F(ClaimCrashTest, AClaimKilledOnceStoredStaysClaimedAndItsRewardIsGrantedOnce) {
    OneGameFinished();
    auto game = StartGame(1);
    ASSERT_TRUE(game->Send(std::string(kClaim) + "dump\n"));
    const auto dump = game->ReadLine();
    ASSERT_TRUE(dump.has_value());
    ASSERT_EQ(json::parse(*dump)["achievements"][0]["claimed"], true);
    // Frame by frame until both stores hold it; no pause or quit writes anything for it.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!(ClaimOnDisk() && UndoStockOnDisk() == kRewardedStock)) {
        ASSERT_LT(std::chrono::steady_clock::now(), deadline) << "claim on disk " << ClaimOnDisk();
        ASSERT_TRUE(game->Send("frames 1\ndump\n"));
        ASSERT_TRUE(game->ReadLine().has_value());
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    game->Kill(SIGKILL);

    const auto [claimed, stock] = RestartAndClaimAgain(2);
    EXPECT_TRUE(claimed);
    EXPECT_EQ(stock, kRewardedStock) << "granted once";
}

TEST_F(ClaimCrashTest, AKillAtAnyMomentAroundTheClaimNeverGrantsTheRewardTwice) {
    std::mt19937 rng(20260316);
    std::uniform_int_distribution<int> delayMs(0, 60);
    for (int round = 0; round < 4; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        std::filesystem::remove(temp_.path() / "prefs.sqlite");
        std::filesystem::remove(temp_.path() / "prefs.sqlite-wal");
        SkipTutorial();
        SeedPreference("qsdk_consent_status", "1");
        OneGameFinished();
        auto game = StartGame(round);
        ASSERT_TRUE(game->Send("wait 0.2\ndump\n"));
        ASSERT_TRUE(game->ReadLine().has_value()) << "the game is up";
        ASSERT_TRUE(game->Send(std::string(kClaim) + "wait 2\n"));
        std::this_thread::sleep_for(std::chrono::milliseconds(delayMs(rng)));
        game->Kill(SIGKILL);
        const bool claimOnDisk = ClaimOnDisk();
        const int stockOnDisk = UndoStockOnDisk();
        EXPECT_TRUE(claimOnDisk || stockOnDisk == kStartStock) << "a reward without its claim";

        const auto [claimed, stock] = RestartAndClaimAgain(round);
        EXPECT_EQ(claimed, claimOnDisk);
        // Claimed again after a restart when the claim was lost; a reward lost with the kill stays
        // lost, never doubled.
        EXPECT_LE(stock, kRewardedStock);
        EXPECT_EQ(stock, claimOnDisk ? stockOnDisk : kRewardedStock);
        if (HasFailure()) break;
    }
}

}  // namespace
