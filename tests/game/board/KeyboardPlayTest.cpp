// Keyboard play on the board: a keyboard drop is the drag's placement, Escape puts back, the
// boosters' letters arm them and the arrows aim them.
#include <gtest/gtest.h>

#include <string>

#include "game/board/KeyboardPlay.h"
#include "game/modes/BoosterManager.h"
#include "game/support/GameFixture.h"
#include "platform/engine/Input.h"

namespace {

using platform::Input;
using platform::KeyCode;

// Each test starts in a running game, with 0.3 s passed before any key is sent.
class KeyboardPlayTest : public lattix::testing::GameFixture {
protected:
    void SetUp() override {
        SkipTutorial();
        Launch();
        Start();
        Seconds(0.3);
    }
    KeyboardPlay& Keys() { return *Play().gameObject().GetComponent<KeyboardPlay>(); }
    // Sends the keys one at a time, each pressed and released and then given two frames, so that a
    // key acts on the state left by the one before it.
    void Press(std::initializer_list<KeyCode> keys) {
        for (KeyCode key : keys) {
            Input::QueueKey(key, true);
            Input::QueueKey(key, false);
            Frames(2);
        }
    }
    // Waits out what follows a move, so that a dump taken afterwards shows the board at rest.
    void Settle() { Seconds(0.6); }
};

TEST_F(KeyboardPlayTest, ADropFromTheKeysIsTheDragsPlacement) {
    // A 3-long bar: it starts on the bottom row's first cell; two rows up it completes row 2.
    Occupy(RowExcept(2, {0, 1, 2}));
    Deal({3, 0, 0});
    PlaceAt(0, 2, 0);
    Settle();
    const nlohmann::ordered_json dragged = Dump();
    Play().Undo();  // the board and tray as they were; the points stay
    Settle();
    // Undo leaves the score alone, so the keyed drop is measured as a difference. If the drag had
    // earned 20, the score would still be 20 here and would have to reach 40.
    const int undone = Dump()["score"].get<int>();
    Press({KeyCode::Digit1});
    EXPECT_EQ(Keys().mode(), KeyboardPlay::Mode::Holding);
    EXPECT_EQ(Keys().row(), 0);
    EXPECT_EQ(Keys().col(), 0);
    // From row 0, two steps up reach row 2, the same target as PlaceAt(0, 2, 0) above.
    Press({KeyCode::Up, KeyCode::Up, KeyCode::Return});
    Settle();
    const nlohmann::ordered_json keyed = Dump();
    for (const char* field : {"board", "tray", "undoSteps"}) {
        EXPECT_EQ(keyed[field], dragged[field]) << field;
    }
    EXPECT_EQ(keyed["score"].get<int>() - undone, dragged["score"].get<int>()) << "the same points";
}

TEST_F(KeyboardPlayTest, ADropWhereItDoesNotFitKeepsThePieceHeldAndEscapePutsItBack) {
    Occupy({{0, 0}});
    Deal({0, -1, -1});  // the single block
    Press({KeyCode::Digit1});
    ASSERT_EQ(Keys().mode(), KeyboardPlay::Mode::Holding);
    EXPECT_EQ(Keys().col(), 1) << "it starts where it fits first";
    // Left moves the piece from column 1 onto the occupied cell at column 0, where Return must
    // neither drop it nor count a move.
    Press({KeyCode::Left, KeyCode::Return});
    EXPECT_EQ(Keys().mode(), KeyboardPlay::Mode::Holding);
    EXPECT_EQ(Dump()["moves"], 0);
    Press({KeyCode::Escape});
    Settle();
    EXPECT_EQ(Keys().mode(), KeyboardPlay::Mode::Idle);
    EXPECT_EQ(Dump()["tray"], (nlohmann::ordered_json{0, -1, -1}));
    EXPECT_EQ(Dump()["moves"], 0);
    EXPECT_EQ(Dump()["playing"], true) << "Escape put the piece back; it was not the back key";
    // Tab and Space also pick up and drop, and the piece can be played again after Escape.
    Press({KeyCode::Tab, KeyCode::Space});
    Settle();
    EXPECT_EQ(Dump()["moves"], 1);
}

TEST_F(KeyboardPlayTest, TheBoostersLettersArmThemAndTheArrowsChooseTheirTarget) {
    // The two blocks lie in the top and bottom rows, which shows where the search for a target
    // begins.
    Occupy({{9, 4}, {0, 0}});
    Deal({3, 4, 9});
    Press({KeyCode::H});
    ASSERT_EQ(Keys().mode(), KeyboardPlay::Mode::TargetCell);
    EXPECT_EQ(Keys().row(), 9) << "the first block from the top";
    EXPECT_EQ(Keys().col(), 4);
    Press({KeyCode::Return});
    Settle();
    EXPECT_TRUE(Cell(9, 4).CanPlace());
    EXPECT_FALSE(Cell(0, 0).CanPlace());

    // The aim starts at slot 0, so one step right selects slot 1.
    Press({KeyCode::D, KeyCode::Right});
    ASSERT_EQ(Keys().mode(), KeyboardPlay::Mode::TargetPiece);
    EXPECT_EQ(Keys().slot(), 1);
    Press({KeyCode::Escape});
    EXPECT_EQ(Dump()["boosterArmed"], "NONE") << "Escape cancels";
    // Arming alone uses nothing up: the stock drops only once the booster is applied.
    EXPECT_EQ(Dump()["boosterStock"][3], 1);
    // The digit keys count from 1, so Digit3 aims at slot 2, and the piece in slot 0 must survive.
    Press({KeyCode::D, KeyCode::Digit3, KeyCode::Return});
    Settle();
    EXPECT_EQ(Dump()["boosterStock"][3], 0) << "the removal was used";
    EXPECT_EQ(Dump()["tray"][0], 3);

    Press({KeyCode::R, KeyCode::Digit1, KeyCode::R});  // the letter again applies it
    Settle();
    EXPECT_EQ(Dump()["boosterStock"][2], 0);
    // One quarter of the check is the stock above; this one shows that the chosen piece itself was
    // turned, by one step.
    EXPECT_EQ(Rules().position.tray[0].rotation, 1);
}

TEST_F(KeyboardPlayTest, SOpensTheSettingsOfTheGameWhichPauseItAndPutsBackWhatWasHeld) {
    Deal({0, 0, 0});
    Press({KeyCode::Digit1});
    ASSERT_EQ(Keys().mode(), KeyboardPlay::Mode::Holding);
    // S is pressed while a piece is held, so opening the settings also has to end the holding.
    Press({KeyCode::S});
    Settle();
    EXPECT_EQ(Dump()["popups"], nlohmann::ordered_json::array({"settings"}));
    EXPECT_EQ(Keys().mode(), KeyboardPlay::Mode::Idle);
    EXPECT_TRUE(Play().IsPaused()) << "the settings pause a running game";
}

}  // namespace
