// What the game says about the boosters during play: the offer of a booster when no piece fits
// but one would make room, and what to tap while a booster waits for its target.
#include <gmock/gmock.h>

#include "common/services/LocalizationManager.h"
#include "game/board/PieceManager.h"
#include "game/modes/BoosterTargetHint.h"
#include "game/modes/ModesFixture.h"
#include "game/modes/NoRoomPrompt.h"

using lattix::testing::ModesFixture;
using json = nlohmann::ordered_json;

namespace {

class BoosterPromptsTest : public ModesFixture {
  protected:
    void StartClassic() {
        SkipTutorial();
        Launch();
        Begin(GameMode::CLASSIC);
    }
    // Every other cell taken and two dominoes and a square dealt: nothing fits, while one blow of
    // the hammer beside any free cell makes room for a domino.
    void Stick() {
        std::set<std::pair<int, int>> cells;
        for (int r = 0; r < 10; ++r)
            for (int c = 0; c < 10; ++c)
                if ((r + c) % 2 == 0) cells.insert({r, c});
        Occupy(cells);
        Deal({1, 2, 9});
        Seconds(0.4);  // the end is decided 0.3 s after the fit test
    }
    NoRoomPrompt& Prompt() { return *Dealer().noRoomPrompt; }
    bool Shown(const char* name) {
        platform::GameObject* found = platform::World::Current()->Find(name);
        return found && found->activeInHierarchy();
    }
    BoosterTargetHint& Hint() { return Find<BoosterTargetHint>(); }
};

TEST_F(BoosterPromptsTest, NothingFitsButAHammerWouldMakeRoomSoTheGameOffersItAndWaits) {
    StartClassic();
    Stick();
    EXPECT_EQ(Dump()["selectable"], (json{false, false, false}));
    EXPECT_FALSE(Dealer().IsGameOverRunning());
    const json offered = Dump()["noRoomBoosters"];
    EXPECT_TRUE(std::find(offered.begin(), offered.end(), 0) != offered.end()) << offered;
    EXPECT_TRUE(std::find(offered.begin(), offered.end(), 2) == offered.end()) << "no turn helps";
    EXPECT_TRUE(Shown("NoRoomDecline"));
    EXPECT_TRUE(Prompt().helpMarks[0]->activeSelf()) << "the hammer's button pulses";
    EXPECT_FALSE(Prompt().helpMarks[2]->activeSelf());
    EXPECT_TRUE(Boosters()
                    .rectButtonsBooster[0]
                    ->gameObject()
                    .GetComponentInChildren<platform::UI::Button>()
                    ->interactable());

    Seconds(5);
    EXPECT_FALSE(Dealer().IsGameOverRunning()) << "the game waits for the player";
    EXPECT_EQ(Dump()["popups"], json::array());

    // The blow frees the cell left of a free one: a domino fits and the offer is withdrawn.
    ASSERT_EQ(Run("click Booster_Hammer\nclick Cell_0_0\nwait 0.8"), 0) << lastScriptMessage_;
    EXPECT_EQ(Dump()["noRoomBoosters"], json::array());
    EXPECT_FALSE(Shown("NoRoomDecline"));
    EXPECT_FALSE(Prompt().helpMarks[0]->activeSelf());
    EXPECT_EQ(Dump()["selectable"][0], true);
    Seconds(1);
    EXPECT_FALSE(Dealer().IsGameOverRunning());
}

TEST_F(BoosterPromptsTest, DecliningTheOfferStartsTheEnd) {
    StartClassic();
    Stick();
    ASSERT_TRUE(Prompt().IsOffering());
    ASSERT_EQ(Run("click NoRoomDecline\nframes 2"), 0) << lastScriptMessage_;
    EXPECT_TRUE(Dealer().IsGameOverRunning());
    EXPECT_FALSE(Prompt().IsOffering());
    EXPECT_FALSE(Shown("NoRoomDecline"));
    for (int frame = 0; frame < 300 && Dump()["popups"].empty(); ++frame) Frames(1);
    EXPECT_EQ(Dump()["popups"], json({"free_revive"})) << "the sweep ends in the first rescue";
}

TEST_F(BoosterPromptsTest, OnlyABoosterThePlayerCanHaveIsOffered) {
    StartClassic();
    NoBoostersLeft();
    Boosters().hintInfors[2].current = 4;  // turns, which cannot help on this board
    Stick();
    EXPECT_FALSE(Prompt().IsOffering());
    EXPECT_TRUE(Dealer().IsGameOverRunning()) << "no booster left that makes room";
}

TEST_F(BoosterPromptsTest, TheArmedHammerSaysWhatToTapAndItsBlocksPulse) {
    StartClassic();
    Occupy({{0, 0}, {0, 1}, {4, 4}});
    Deal({0, 0, 0});
    ASSERT_EQ(Run("click Booster_Hammer\nframes 2"), 0) << lastScriptMessage_;
    ASSERT_TRUE(Hint().panel->activeSelf());
    EXPECT_EQ(Hint().message->text(), "Tap a block to smash it");
    EXPECT_EQ(Hint().Pulsing().size(), 3u) << "every block it can take";
    Seconds(BoosterTargetHint::kPulseSeconds / 2);
    EXPECT_LT(Cell(4, 4).block->color().r, 0.8f) << "half a pulse: dimmed";

    ASSERT_EQ(Run("click Booster_Rotate\nframes 2"), 0) << lastScriptMessage_;
    EXPECT_EQ(Hint().message->text(), "Tap a piece to rotate it");
    EXPECT_TRUE(Hint().Pulsing().empty());
    EXPECT_EQ(Cell(4, 4).block->color().r, 1.f) << "the blocks look as before";

    ASSERT_EQ(Run("click Cell_5_5\nframes 2"), 0) << lastScriptMessage_;  // cancels
    EXPECT_FALSE(Hint().panel->activeSelf());
}

TEST_F(BoosterPromptsTest, OnAStuckBoardTheArmedHammerPulsesOnlyTheBlowsThatMakeRoom) {
    StartClassic();
    std::set<std::pair<int, int>> cells;
    for (int r = 0; r < 10; ++r)
        for (int c = 0; c < 10; ++c) cells.insert({r, c});
    cells.erase({0, 0});
    Occupy(cells);
    Deal({1, 1, 1});  // dominoes lying down: only a blow right of the free corner makes room
    Seconds(0.4);
    ASSERT_TRUE(Prompt().IsOffering());
    ASSERT_EQ(Run("click Booster_Hammer\nframes 2"), 0) << lastScriptMessage_;
    ASSERT_EQ(Hint().Pulsing().size(), 1u);
    EXPECT_EQ(Hint().Pulsing()[0]->blockIndex, 1);
    EXPECT_FALSE(Shown("NoRoomDecline")) << "the line above the board says what to tap now";
}

TEST_F(BoosterPromptsTest, TheOfferAndWhatToTapSpeakThePlayersLanguage) {
    StartClassic();
    Quillon::Common::LocalizationManager::Instance()->SetLanguage(platform::SystemLanguage::French);
    Stick();
    std::vector<std::string> offer;
    for (auto* text : Prompt().panel->GetComponentsInChildren<platform::UI::Text>()) {
        offer.push_back(text->text());
    }
    EXPECT_THAT(offer, ::testing::Contains("Plus de place — utiliser un bonus ?"));
    ASSERT_EQ(Run("click Booster_Hammer\nframes 2"), 0) << lastScriptMessage_;
    EXPECT_EQ(Hint().message->text(), "Touchez un bloc pour le briser");
    ASSERT_EQ(Run("click Booster_Remove\nframes 2"), 0) << lastScriptMessage_;
    EXPECT_EQ(Hint().message->text(), "Touchez une pièce pour la retirer");
}

}  // namespace
