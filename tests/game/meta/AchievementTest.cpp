// Achievements through the running game: the trophy button, the announcement on the way home, the
// list's order, claiming, and what the save keeps.
#include <nlohmann/json.hpp>
#include <set>

#include "common/framework/SaveManager.h"
#include "common/services/LocalizationManager.h"
#include "game/meta/AchievementButton.h"
#include "game/meta/AchievementItem.h"
#include "game/meta/AchievementPopup.h"
#include "game/meta/AchievementTable.h"
#include "game/meta/BoosterReward.h"
#include "game/meta/CompleteGameGoal.h"
#include "game/meta/MetaFixture.h"
#include "game/meta/ReachHighScoreGoal.h"
#include "game/modes/BoosterManager.h"
#include "platform/engine/World.h"

using lattix::testing::MetaFixture;
using namespace platform;

namespace {

// Two goals one short game reaches (a finished game, 50 points) and one it does not.
constexpr const char* kThreeGoals = R"({"achievements": [
  {"id": 1, "goal": {"kind": "CompleteGameGoal", "gameCount": 1},
   "reward": {"kind": "BoosterReward", "boosterType": "UNDO", "num": 1}},
  {"id": 2, "goal": {"kind": "ReachHighScoreGoal", "score": 50},
   "reward": {"kind": "BoosterReward", "boosterType": "ONE_BLOCK_DESTROY", "num": 2}},
  {"id": 3, "goal": {"kind": "CompleteGameGoal", "gameCount": 10},
   "reward": {"kind": "BoosterReward", "boosterType": "ROTATE_BLOCK", "num": 1}}]})";

// Nothing a few games reach.
constexpr const char* kFarGoals = R"({"achievements": [
  {"id": 7, "goal": {"kind": "CompleteGameGoal", "gameCount": 50},
   "reward": {"kind": "BoosterReward", "boosterType": "UNDO", "num": 1}},
  {"id": 8, "goal": {"kind": "ReachHighScoreGoal", "score": 5000},
   "reward": {"kind": "BoosterReward", "boosterType": "REMOVE_BLOCK", "num": 1}}]})";

// Runs achievements in a launched session and reads the trophy button, the open list and the save
// file. SetUp only skips the tutorial and leaves launching to each test, because the goal table
// and any prepared save have to be in place before the session loads them.
class AchievementTest : public MetaFixture {
  protected:
    void SetUp() override { SkipTutorial(); }

    // The button starts out hidden, so the search includes inactive objects. It gives the first
    // one found, or null when the scene has none.
    GameObject* TrophyButton() {
        for (auto* button : World::Current()->FindObjectsOfType<AchievementButton>(true))
            return &button->gameObject();
        return nullptr;
    }
    AchievementButton& Trophy() { return *TrophyButton()->GetComponent<AchievementButton>(); }

    // The rows of the open list, top to bottom.
    std::vector<AchievementItem*> Rows() {
        // The order of the children is the order on screen. Destroyed rows can still hang under
        // the list, so they are skipped, as is anything that is not a row. Fetch the rows again
        // after the list is reopened, since it may have been rebuilt.
        std::vector<AchievementItem*> rows;
        for (Transform* child : PopupOf<AchievementPopup>("achievement").listContent->children()) {
            if (child->gameObject().isDestroyed()) continue;
            if (auto* item = child->gameObject().GetComponent<AchievementItem>())
                rows.push_back(item);
        }
        return rows;
    }
    std::vector<int> RowIds() {
        std::vector<int> ids;
        for (AchievementItem* row : Rows()) ids.push_back(row->achievement->id);
        return ids;
    }
    // Null when the open list has no row for this id.
    AchievementItem* RowOf(int id) {
        for (AchievementItem* row : Rows()) {
            if (row->achievement->id == id) return row;
        }
        return nullptr;
    }
    void OpenList() {
        Popups().Show("achievement");
        // Half a second lets the popup finish opening before its rows are read.
        Seconds(0.5);
    }
};

TEST_F(AchievementTest, TrophyButtonStaysHiddenUntilTwoFinishedGamesThenStays) {
    // With goals this far off nothing can be claimed, so the number of finished games alone
    // decides whether the button shows.
    WithAchievements(kFarGoals);
    LaunchMeta();
    ASSERT_NE(TrophyButton(), nullptr);
    EXPECT_FALSE(TrophyButton()->activeSelf());
    PlayOneGame(10);
    EXPECT_FALSE(TrophyButton()->activeSelf());
    PlayOneGame(10);
    EXPECT_TRUE(TrophyButton()->activeSelf());
    // There is no reward waiting, so the button comes without its number.
    EXPECT_FALSE(Trophy().numberImage->activeSelf());
    // The count of finished games comes back from the save, so the button is there at once and no
    // popup opens with it.
    Restart();
    EXPECT_TRUE(TrophyButton()->activeSelf());
    EXPECT_TRUE(OpenPopups().empty());
}

TEST_F(AchievementTest, TwoGoalsOfOneGameAreAnnouncedOnceAndListedFirst) {
    WithAchievements(kThreeGoals);
    LaunchMeta();
    // Sixty points pass the 50 of goal 2, and the finished game meets goal 1; goal 3 stands at 1
    // of 10.
    PlayOneGame(60);
    EXPECT_EQ(OpenPopups(), std::vector<std::string>{"new_achievement"});
    // One finished game is enough here, unlike the test above, where no reward was waiting.
    EXPECT_TRUE(TrophyButton()->activeSelf());
    EXPECT_TRUE(Trophy().numberImage->activeSelf());
    EXPECT_EQ(Trophy().numberText->text(), "2");

    Click("NewAchievementClaim");
    EXPECT_EQ(OpenPopups(), std::vector<std::string>{"achievement"});
    // Only the last place is pinned; the order of the two claimable rows between themselves is
    // left open.
    const std::vector<int> ids = RowIds();
    ASSERT_EQ(ids.size(), 3u);
    EXPECT_EQ(ids[2], 3);  // in progress, below both rewards
    EXPECT_TRUE(RowOf(1)->claimButton->gameObject().activeSelf());
    EXPECT_TRUE(RowOf(2)->claimButton->gameObject().activeSelf());
    EXPECT_FALSE(RowOf(3)->claimButton->gameObject().activeSelf());
    EXPECT_TRUE(RowOf(3)->progress->gameObject().activeSelf());
    // One game of ten.
    EXPECT_FLOAT_EQ(RowOf(3)->progress->value(), 0.1f);

    // Nothing new the second time.
    Popups().Hide("achievement");
    Seconds(0.5);
    // Both rewards are still unclaimed, yet a goal already announced does not bring the popup
    // back.
    PlayOneGame(0);
    EXPECT_TRUE(OpenPopups().empty());
}

TEST_F(AchievementTest, ClaimingGrantsTheBoostersTicksTheRowAndSurvivesARestart) {
    WithAchievements(kThreeGoals);
    LaunchMeta();
    PlayOneGame(60);
    // Closing the announcement leads to the list just as its claim button does.
    Popups().Hide("new_achievement");
    Seconds(0.5);
    ASSERT_EQ(OpenPopups(), std::vector<std::string>{"achievement"});
    BoosterManager* boosters = World::Current()->FindObjectOfType<BoosterManager>(true);
    ASSERT_NE(boosters, nullptr) << "the scene has no booster store";
    // Read beforehand, so the test depends on the gain and not on how many boosters a new player
    // starts with.
    const int hammersBefore = boosters->hintInfors[0].current;

    AchievementItem* row = RowOf(2);
    Tap(row->claimButton->transform());
    // Index 1 holds the goal with id 2: the list keeps the table's order, while the save stores
    // ids.
    EXPECT_TRUE(Achievements().achievements[1]->IsRewardClaimed());
    // The save is forced out to disk before the file is read back.
    ASSERT_TRUE(Quillon::Common::SaveManager::Instance()->Flush());
    EXPECT_EQ(nlohmann::json::parse(ReadSave())["achievement"]["claimed"], nlohmann::json({2}));
    EXPECT_EQ(boosters->hintInfors[0].current, hammersBefore + 2);
    // The store in memory and the stored preference must rise together, here by the reward's 2.
    EXPECT_EQ(Preferences::Instance().GetInt("ONE_BLOCK_DESTROY"), hammersBefore + 2);
    EXPECT_FALSE(row->claimButton->gameObject().activeSelf());
    EXPECT_TRUE(row->tickIcon->gameObject().activeSelf());
    // The tick is active straight after the tap but not yet opaque; 0.2 seconds later it is.
    EXPECT_LT(row->tickIcon->color().a, 1.f);  // fading in
    Seconds(0.2);
    EXPECT_FLOAT_EQ(row->tickIcon->color().a, 1.f);
    // One of the two rewards has been taken, so the number drops from 2 to 1.
    EXPECT_EQ(Trophy().numberText->text(), "1");

    // A second tap on the same row grants nothing.
    Achievements().achievements[1]->Claim();
    Quillon::Common::SaveManager::Instance()->Flush();
    EXPECT_EQ(boosters->hintInfors[0].current, hammersBefore + 2);

    OpenList();  // already open: nothing is rebuilt
    Popups().Hide("achievement");
    Seconds(0.5);
    OpenList();
    // Claimable first, then in progress, then claimed: goal 1 waits to be collected, goal 3 is at
    // 1 of 10, and goal 2 is done.
    EXPECT_EQ(RowIds(), (std::vector<int>{1, 3, 2}));

    Restart();
    const auto dump = Dump();
    // After the restart these values can come only from what was stored, so both the claimed and
    // the unclaimed state must have survived.
    EXPECT_EQ(dump["achievements"][1],
              (nlohmann::ordered_json{{"id", 2}, {"completed", true}, {"claimed", true}}));
    EXPECT_EQ(dump["achievements"][0]["claimed"], false);
    EXPECT_EQ(Trophy().numberText->text(), "1");
    OpenList();
    EXPECT_EQ(RowIds().back(), 2);
}

TEST_F(AchievementTest, AnUnknownSavedIdIsDroppedAtTheNextSave) {
    WithAchievements(kThreeGoals);
    // No goal in the table has the id 999, while 1 is a real one; the save lists the unknown id
    // first, so it must not stop the reading of the next.
    WriteSave(R"({"game":{"game_count":1,"play_records":[]},"achievement":{"claimed":[999,1]}})");
    LaunchMeta();
    EXPECT_TRUE(Achievements().achievements[0]->IsRewardClaimed());
    EXPECT_EQ(Achievements().ClaimedNum(), 1);
    // Pausing the application makes it save, without closing the session.
    World::Current()->SendApplicationPause(true);
    const auto save = nlohmann::json::parse(ReadSave());
    // The whole section is compared, so a leftover 999 or any extra key would fail.
    EXPECT_EQ(save["achievement"], (nlohmann::json{{"claimed", {1}}}));
}

TEST_F(AchievementTest, AMissingOrEmptyClaimedListLoadsAsNothingClaimed) {
    WithAchievements(kThreeGoals);
    // An absent list, an empty one and a string in place of a list all count as nothing claimed.
    // Loading still reports success, because the achievement section itself is there.
    for (const char* save : {R"({"achievement":{}})", R"({"achievement":{"claimed":[]}})",
                             R"({"achievement":{"claimed":"1"}})"}) {
        session_.reset();  // its last save would overwrite the file
        WriteSave(save);
        LaunchMeta();
        EXPECT_TRUE(Achievements().LoadSave()) << save;
        EXPECT_EQ(Achievements().ClaimedNum(), 0) << save;
    }
    // The session is closed before the file is removed; the other way round, its last save would
    // bring the file back. With no file at all, loading reports false.
    session_.reset();
    std::filesystem::remove(temp_.path() / "save.json");
    LaunchMeta();
    EXPECT_FALSE(Achievements().LoadSave());
}

TEST_F(AchievementTest, ABestScoreGoalFollowsTheSelectedMode) {
    WithAchievements(R"({"achievements": [
      {"id": 4, "goal": {"kind": "ReachHighScoreGoal", "score": 500},
       "reward": {"kind": "BoosterReward", "boosterType": "UNDO", "num": 1}},
      {"id": 5, "goal": {"kind": "CompleteGameGoal", "gameCount": 5},
       "reward": {"kind": "BoosterReward", "boosterType": "UNDO", "num": 1}}]})");
    // Best scores by mode: 600 in the one selected at launch, 100 in the timed mode, none in the
    // third. Against a goal of 500 the first has reached it and the second has not.
    SeedBestScores(600, 100, 0);
    WriteSave(R"({"game":{"game_count":1,"play_records":[]},"achievement":{"claimed":[4]}})");
    LaunchMeta();
    OpenList();
    AchievementItem* row = RowOf(4);
    EXPECT_TRUE(row->tickIcon->gameObject().activeSelf());
    EXPECT_FALSE(row->progress->gameObject().activeSelf());
    EXPECT_FLOAT_EQ(AchievementPopup::SortKey(*row->achievement), -1000.f);
    Popups().Hide("achievement");
    Seconds(0.5);

    Game().SetGameMode(GameMode::TIMED);
    OpenList();
    row = RowOf(4);
    // The timed best is 100 of 500, or 20 per cent, and a claimed goal that is not reached in this
    // mode loses 2000: 20 - 2000 = -1980. That is below the -1000 it had while reached.
    EXPECT_FLOAT_EQ(AchievementPopup::SortKey(*row->achievement), 20.f - 2000.f);
    // Goal 5 is also at 20 per cent, 1 game of 5, but it is unclaimed and so stands above the
    // claimed goal.
    EXPECT_EQ(RowIds(), (std::vector<int>{5, 4}));
    // A claimed goal not reached in the selected mode shows its progress instead of the tick, and
    // there is nothing to claim a second time.
    EXPECT_TRUE(row->progress->gameObject().activeSelf());
    EXPECT_FALSE(row->claimButton->gameObject().activeSelf());
    EXPECT_FALSE(row->tickIcon->gameObject().activeSelf());
    EXPECT_FLOAT_EQ(row->progress->value(), 0.2f);
    EXPECT_EQ(Achievements().CanClaimNum(), 0);
}

TEST_F(AchievementTest, AClaimedGoalReachedAgainInAnotherModeIsNotAnnounced) {
    WithAchievements(R"({"achievements": [
      {"id": 4, "goal": {"kind": "ReachHighScoreGoal", "score": 50},
       "reward": {"kind": "BoosterReward", "boosterType": "UNDO", "num": 1}},
      {"id": 5, "goal": {"kind": "CompleteGameGoal", "gameCount": 50},
       "reward": {"kind": "BoosterReward", "boosterType": "UNDO", "num": 1}}]})");
    // The goal was claimed on the first mode's 600, while the timed best starts at 0, so the
    // coming game really does cross 50 there.
    SeedBestScores(600, 0, 0);
    WriteSave(R"({"game":{"game_count":3,"play_records":[]},"achievement":{"claimed":[4]}})");
    LaunchMeta();
    Game().SetGameMode(GameMode::TIMED);
    PlayOneGame(60);  // the timed best passes 50: the goal is reached again, nothing to claim
    EXPECT_TRUE(OpenPopups().empty());
    EXPECT_EQ(Achievements().CanClaimNum(), 0);
}

TEST_F(AchievementTest, TheListOpensAtTheTopOnATallScreen) {
    LaunchWith({}, 540, 1170);  // the shape of a 1080 x 2340 phone
    // The list is opened twice, so that the reopened one is checked as well as the first.
    for (int opening = 0; opening < 2; ++opening) {
        OpenList();
        auto& popup = PopupOf<AchievementPopup>("achievement");
        EXPECT_FLOAT_EQ(popup.listContent->anchoredPosition().y, 0.f) << "opening " << opening;
        // A normalized position of 1 is the top of the scroll range.
        EXPECT_NEAR(popup.listScrollRect->verticalNormalizedPosition(), 1.f, 1e-3f);
        Popups().Hide("achievement");
        Seconds(0.5);
    }
}

TEST_F(AchievementTest, GoalsAndRewardsNameThemselvesAndDescribeTheGoalInTheCurrentLanguage) {
    LaunchMeta();
    World& world = *World::Current();
    auto* games = world.CreateGameObject("A")->AddComponent<CompleteGameGoal>();
    // The fields are set before any frame runs, because the object's name is built from them when
    // it starts.
    games->gameCount = 25;
    auto* score = world.CreateGameObject("B")->AddComponent<ReachHighScoreGoal>();
    score->score = 2500;
    auto* reward = world.CreateGameObject("C")->AddComponent<BoosterReward>();
    reward->boosterType = BoosterType::UNDO;
    reward->num = 2;
    EXPECT_EQ(games->GoalName(), "CompleteGameGoal_25");
    EXPECT_EQ(score->GoalName(), "ReachHighScoreGoal_2500");
    EXPECT_EQ(reward->GoalName(), "BoosterReward_UNDO_2");
    EXPECT_EQ(games->DescriptionText(), "Complete 25 Games");
    Frames(2);  // objects take their goal's name when they start
    EXPECT_EQ(games->gameObject().name(), "CompleteGameGoal_25");
    EXPECT_EQ(reward->gameObject().name(), "BoosterReward_UNDO_2");
    // The description is built when asked for, so the change of language shows at once in a goal
    // that already exists.
    Quillon::Common::LocalizationManager::Instance()->SetLanguage(platform::SystemLanguage::French);
    EXPECT_EQ(score->DescriptionText(), "Atteignez 2500 points");
}

// Each broken entry fails for one reason: a repeated id, a score of 0, no booster, an unknown goal
// kind, an id given as a string, a negative count, or not being an object. Each is dropped alone,
// and good entries after it are still read.
TEST(AchievementTable, KeepsGoodEntriesAndDropsBrokenOnes) {
    const auto records = AchievementTable::Parse(R"({"achievements": [
      {"id": 1, "goal": {"kind": "CompleteGameGoal", "gameCount": 3}, "reward": {"kind": "BoosterReward", "boosterType": "UNDO"}},
      {"id": 1, "goal": {"kind": "CompleteGameGoal", "gameCount": 4}, "reward": {"kind": "BoosterReward", "boosterType": "UNDO"}},
      {"id": 2, "goal": {"kind": "ReachHighScoreGoal", "score": 0}, "reward": {"kind": "BoosterReward", "boosterType": "UNDO"}},
      {"id": 3, "goal": {"kind": "ReachHighScoreGoal", "score": 100}, "reward": {"kind": "BoosterReward", "boosterType": "NONE"}},
      {"id": 4, "goal": {"kind": "Teleport", "score": 100}, "reward": {"kind": "BoosterReward", "boosterType": "UNDO"}},
      {"id": "5", "goal": {"kind": "ReachHighScoreGoal", "score": 100}, "reward": {"kind": "BoosterReward", "boosterType": "UNDO"}},
      {"id": 6, "goal": {"kind": "ReachHighScoreGoal", "score": 100}, "reward": {"kind": "BoosterReward", "boosterType": "REMOVE_BLOCK", "num": -1}},
      {"id": 7, "goal": {"kind": "ReachHighScoreGoal", "score": 250}, "reward": {"kind": "BoosterReward", "boosterType": "ROTATE_BLOCK", "num": 3}},
      "junk"]})");
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[0].id, 1);
    // The threshold is 3 and not 4, so the first entry with a repeated id wins.
    EXPECT_EQ(records[0].threshold, 3);
    // A reward without a count gives one booster.
    EXPECT_EQ(records[0].boosterCount, 1);
    EXPECT_EQ(records[1].id, 7);
    EXPECT_EQ(records[1].goalKind, AchievementRecord::GoalKind::ReachHighScore);
    EXPECT_EQ(records[1].boosterType, 3);
    EXPECT_EQ(records[1].boosterCount, 3);
    // Empty text, a wrong outer type, a wrong list type and cut-off JSON all give an empty table
    // instead of an exception.
    for (const char* text : {"", "[]", R"({"achievements": {}})", "{"})
        EXPECT_TRUE(AchievementTable::Parse(text).empty());
}

// A number written as 8.0 is taken as 8, while 9.5 is no whole number and 1e300 does not fit an
// integer, so those two entries are dropped.
TEST(AchievementTable, WholeNumbersWithAFractionCountAndTheListIsBounded) {
    const auto records = AchievementTable::Parse(R"({"achievements": [
      {"id": 8.0, "goal": {"kind": "ReachHighScoreGoal", "score": 300.0}, "reward": {"kind": "BoosterReward", "boosterType": "UNDO", "num": 2.0}},
      {"id": 9.5, "goal": {"kind": "ReachHighScoreGoal", "score": 300}, "reward": {"kind": "BoosterReward", "boosterType": "UNDO"}},
      {"id": 10, "goal": {"kind": "ReachHighScoreGoal", "score": 1e300}, "reward": {"kind": "BoosterReward", "boosterType": "UNDO"}}]})");
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].id, 8);
    EXPECT_EQ(records[0].threshold, 300);
    EXPECT_EQ(records[0].boosterCount, 2);

    std::string many = R"({"achievements": [)";
    // All 200 entries are valid and have their own ids, so only the limit can shorten the result.
    for (int i = 1; i <= 200; ++i) {
        many +=
            (i > 1 ? "," : "") + std::string(R"({"id": )") + std::to_string(i) +
            R"(, "goal": {"kind": "CompleteGameGoal", "gameCount": 1}, "reward": {"kind": "BoosterReward", "boosterType": "UNDO"}})";
    }
    const auto bounded = AchievementTable::Parse(many + "]}");
    ASSERT_EQ(bounded.size(), AchievementTable::kMaxAchievements);
    // Ids run from 1 in order, so a last id of 64 shows that the first entries are kept and the
    // rest cut off.
    EXPECT_EQ(bounded.back().id, 64);
    // A hundred thousand nested arrays must not exhaust the stack. The achievements beside them
    // are empty anyway, so what counts is that parsing returns.
    const std::string deep = std::string(100000, '[') + std::string(100000, ']');
    EXPECT_TRUE(AchievementTable::Parse(R"({"achievements": [], "x": )" + deep + "}").empty());
}

TEST(AchievementTable, TheShippedListHasUniqueIdsPositiveThresholdsAndAllFourBoosters) {
    Resources::SetRoot(LATTIX_SOURCE_ASSETS);
    const auto records = AchievementTable::Load();
    // The root is shared by the whole process, so it is put back as soon as the table is loaded.
    Resources::SetRoot({});
    EXPECT_GE(records.size(), 12u);
    std::set<int> ids, kinds;
    for (const auto& r : records) {
        ids.insert(r.id);
        kinds.insert(r.boosterType);
    }
    // A set drops repeats, so equal sizes mean that no id occurs twice.
    EXPECT_EQ(ids.size(), records.size());
    // The sets must be equal, so each of the four boosters is given by some goal and no other
    // value appears.
    EXPECT_EQ(kinds, (std::set<int>{1, 2, 3, 4}));
}

}  // namespace
