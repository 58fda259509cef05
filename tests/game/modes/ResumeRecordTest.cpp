// The resume record as the rules' state: written from it, read back into it, with older and
// damaged records repaired into a state the rules can reach.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>


#include "game/modes/ResumeRecord.h"
#include "game/rules/Game.h"

namespace {

// The catalogue is read from the assets on the first call and then shared by the tests. It is
// const and static, so the references handed to Game and Read stay valid for the whole run.
const rules::PieceCatalog& Catalog() {
    static const rules::PieceCatalog catalog = [] {
        std::vector<std::string> problems;
        return rules::PieceCatalog::FromFile(std::string(LATTIX_SOURCE_ASSETS) + "/content/pieces.json", problems);
    }();
    return catalog;
}

// The random generator has a fixed seed, so a record that needs a new deal gets the same one on
// each run. A caller that passes no problemsOut drops the list of repairs.
rules::GameState Read(const DataMode& record, std::vector<std::string>* problemsOut = nullptr) {
    std::vector<std::string> problems;
    rules::GameState s = ResumeRecord::Read(record, Catalog(), rules::Rng(5), problems);
    if (problemsOut) *problemsOut = problems;
    return s;
}

TEST(ResumeRecordTest, WhatTheRulesHoldComesBackWholeColoursTurnsBombsAndSteps) {
    rules::Game game(Catalog(), rules::Game::NewGame(Catalog(), GameMode::BOMB, rules::Rng(3), 50, false));
    rules::GameState s = game.state();
    s.position.tray = {rules::Slot{11, 2}, rules::Slot{}, rules::Slot{7, 1}};
    game.Load(s);
    // A real placement fills what a new game does not have yet: blocks, their colours and an undo
    // step. The tray is loaded first so that slot 0 is known to hold a piece.
    game.Execute(rules::Place{0, 5, 5});
    // The state is copied again after the placement. Editing the earlier copy and loading it would
    // throw away the placed piece and its undo step.
    s = game.state();
    // Cells count ten to a row, so 55 is row 5, column 5, the place given to the placement above.
    s.position.bombs = {{55, 4}};
    s.lostToBomb = false;
    game.Load(s);
    DataMode record;
    ResumeRecord::Write(game.state(), record);
    const rules::GameState back = Read(record);
    EXPECT_EQ(back.position.cells, game.state().position.cells);
    EXPECT_EQ(back.position.colour, game.state().position.colour);
    EXPECT_EQ(back.position.tray, game.state().position.tray);
    EXPECT_EQ(back.position.bombs, game.state().position.bombs);
    EXPECT_EQ(back.undo, game.state().undo);
    EXPECT_EQ(back.score, game.state().score);
    // The 50 is the best score passed to NewGame, which the record has to carry along with the
    // current one.
    EXPECT_EQ(back.best, 50);
}

TEST(ResumeRecordTest, AnAssistedGameStaysAssistedAndOnlyItSaysSo) {
    rules::Game game(Catalog(), rules::Game::NewGame(Catalog(), GameMode::CLASSIC, rules::Rng(3), 0, false));
    DataMode plain;
    ResumeRecord::Write(game.state(), plain);
    EXPECT_FALSE(plain.ToJsonObject().contains("assisted"));
    game.Execute(rules::Assist{});
    DataMode record;
    ResumeRecord::Write(game.state(), record);
    // The record goes through its JSON form, so this fails if the flag is lost in writing, in
    // storing or in reading.
    EXPECT_TRUE(Read(DataMode::FromJsonObject(record.ToJsonObject())).assisted);
}

TEST(ResumeRecordTest, AFullLineLeftByAnEarlierVersionIsClearedAndScored) {
    // Stored between a drop and its clear: cells 0-9 and the drop's one point.
    DataMode record;
    for (int c = 0; c < 10; ++c) record.blocksModeIndex.push_back(c);
    record.currentScore = 1;
    record.pieces = {4, 5, 6};
    std::vector<std::string> problems;
    const rules::GameState s = Read(record, &problems);
    EXPECT_EQ(s.position.cells, rules::Bits{0});
    // The stored point for the drop stays and the line adds ten: 1 + 10 = 11. The repair is also
    // reported as a problem, though the outcome is what the finished move would have given.
    EXPECT_EQ(s.score, 11);
    EXPECT_FALSE(problems.empty());
}

TEST(ResumeRecordTest, ABombStoredAsItWentOffLosesTheGameWithoutAnotherBlast) {
    DataMode record;
    record.gameMode = GameMode::BOMB;
    record.blocksModeIndex = {44, 45};
    record.currentScore = 211;
    record.pieces = {4, 5, 6};
    // The bomb stands on block 44 with a count of 0, meaning it has already gone off. Reading must
    // finish that: block 44 goes, its neighbour 45 stays, the bomb list is emptied and the 211
    // points are not raised again.
    record.bombDetails = {{44, 0}};
    const rules::GameState s = Read(record);
    EXPECT_TRUE(s.lostToBomb);
    EXPECT_FALSE(rules::Has(s.position.cells, 44)) << "the blast took its block";
    EXPECT_TRUE(rules::Has(s.position.cells, 45));
    EXPECT_TRUE(s.position.bombs.empty());
    EXPECT_EQ(s.score, 211) << "scored once, when it went off";
}

// One case of the damaged-record test: damage alters a plain record before it is read, and expect
// checks the part of the resulting state which that damage concerns.
struct Damage {
    const char* name;
    std::function<void(DataMode&)> damage;
    std::function<void(const rules::GameState&)> expect;
};
// GoogleTest finds this by argument-dependent lookup, so it must stay in the same namespace as
// Damage. Without it a failing case would be printed as the raw bytes of the struct.
void PrintTo(const Damage& d, std::ostream* os) { *os << d.name; }

class DamagedRecords : public ::testing::TestWithParam<Damage> {};

TEST_P(DamagedRecords, ReadIntoAStateTheRulesCanHoldAndSayWhat) {
    DataMode record;
    record.blocksModeIndex = {12, 13};
    record.pieces = {4, 5, 6};
    GetParam().damage(record);
    std::vector<std::string> problems;
    const rules::GameState s = Read(record, &problems);
    GetParam().expect(s);
    EXPECT_FALSE(problems.empty());
    // These rules hold whatever the damage was: no row is left full, and a bomb always sits on a
    // block.
    EXPECT_EQ(rules::FullRows(s.position.cells), 0u);
    for (const rules::Bomb& b : s.position.bombs) EXPECT_TRUE(rules::Has(s.position.cells, b.cell));
}

// Cells run from 0 to 99, so 100 and -3 are dropped and only 12 stays; 2147483647, the largest
// int, is cut to kMaxScore. The last lambda makes each name part of the test's name, so names must
// be unique and hold only letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Records, DamagedRecords,
    ::testing::Values(
        Damage{"CellListedTwice", [](DataMode& r) { r.blocksModeIndex = {12, 12, 13}; },
               [](const rules::GameState& s) { EXPECT_EQ(rules::Count(s.position.cells), 2); }},
        Damage{"CellOffTheBoard", [](DataMode& r) { r.blocksModeIndex = {12, 100, -3}; },
               [](const rules::GameState& s) { EXPECT_EQ(s.position.cells, rules::CellBit(12)); }},
        Damage{"ScoreOutOfRange", [](DataMode& r) { r.currentScore = 2147483647; },
               [](const rules::GameState& s) { EXPECT_EQ(s.score, rules::kMaxScore); }},
        Damage{"NegativeBest", [](DataMode& r) { r.bestScore = -5; },
               [](const rules::GameState& s) { EXPECT_EQ(s.best, 0); }},
        Damage{"TenThousandUndoSteps",
               [](DataMode& r) {
                   DataPlacePiece step;
                   step.blocksHideIndex = {13};
                   step.pieces = {4, 5, 6};
                   r.dataPlacePieces.assign(10000, step);
               },
               [](const rules::GameState& s) { EXPECT_EQ(s.undo.size(), rules::kMaxUndoSteps); }},
        Damage{"UnknownPiece", [](DataMode& r) { r.pieces = {4, 99, 6}; },
               [](const rules::GameState& s) { EXPECT_TRUE(s.position.tray[1].empty()); }},
        Damage{"TwoBombsOnOneCell", [](DataMode& r) { r.bombDetails = {{12, 5}, {12, 7}}; },
               [](const rules::GameState& s) { EXPECT_EQ(s.position.bombs.size(), 1u); }}),
    [](const ::testing::TestParamInfo<Damage>& info) { return std::string(info.param.name); });

TEST(ResumeRecordTest, OlderUndoStepsAreRebuiltFromTheBoardAfterThem) {
    // Two placements of an older version: a domino on 12-13, then a single on 30 that cleared
    // nothing; the board holds both.
    DataMode record;
    record.blocksModeIndex = {12, 13, 30};
    record.pieces = {4, 5, 6};
    DataPlacePiece first;
    first.blocksHideIndex = {12, 13};
    // A step's pieces are the tray as it was before that placement. Piece 1 is still in slot 0
    // here, and the second step shows -1 there because the first placement used it.
    first.pieces = {1, 0, 0};
    DataPlacePiece second;
    second.blocksHideIndex = {30};
    second.pieces = {-1, 0, 0};
    record.dataPlacePieces = {first, second};
    rules::Game game(Catalog(), Read(record));
    ASSERT_EQ(game.state().undo.size(), 2u);
    // The steps are taken back newest first. Removing 30 from 12, 13 and 30 leaves the domino, and
    // removing 12 and 13 then leaves an empty board with piece 1 back in slot 0.
    game.Execute(rules::Undo{});
    EXPECT_EQ(game.state().position.cells, rules::CellBit(12) | rules::CellBit(13));
    game.Execute(rules::Undo{});
    EXPECT_EQ(game.state().position.cells, rules::Bits{0});
    EXPECT_EQ(game.state().position.tray[0].piece, 1);
}

TEST(ResumeRecordTest, InAnOlderRecordATrayOfOnlyZeroesAndEmptySlotsIsNoTray) {
    DataMode record;
    // A 0 can mean the single or just the default of a record that was never dealt to. With
    // nothing but 0 and -1 in the tray the reader takes the second meaning and deals three pieces.
    record.pieces = {0, -1, 0};
    const rules::GameState s = Read(record);
    for (const rules::Slot& slot : s.position.tray) EXPECT_FALSE(slot.empty()) << "a fresh deal";

    // Written by this version, the same tray is a lone single and two used slots.
    rules::GameState lone = s;
    lone.position.tray = {rules::Slot{0, 0}, rules::Slot{}, rules::Slot{}};
    DataMode written;
    ResumeRecord::Write(lone, written);
    // Whatever tells the two kinds of record apart has to survive the JSON form, so the record is
    // stored and read back before it is compared.
    const DataMode reread = DataMode::FromJsonObject(written.ToJsonObject());
    EXPECT_EQ(Read(reread).position.tray, lone.position.tray);
}

}  // namespace
