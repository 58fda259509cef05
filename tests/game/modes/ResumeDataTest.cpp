// The resume records: their exact stored text, and reading it back.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "game/modes/DataInGame.h"
#include "game/modes/JsonArray.h"

namespace {

// A default DataInGame has read no stored text, so Load has to build the records itself. Each
// record's index equals its mode's number, and the other tests rely on that when they take
// dataGameModes[1] for the timed game.
TEST(ResumeData, FirstStartHasThreeFreshRecordsInModeOrder) {
    DataInGame data;
    data.Load();
    ASSERT_EQ(data.dataGameModes.size(), 3u);
    for (size_t i = 0; i < 3; ++i) {
        const DataMode& m = data.dataGameModes[i];
        EXPECT_EQ(static_cast<int>(m.gameMode), static_cast<int>(i));
        EXPECT_EQ(m.currentScore, 0);
        EXPECT_EQ(m.bestScore, 0);
        EXPECT_EQ(m.pieces, (std::array<int, 3>{0, 0, 0}));
        EXPECT_FALSE(m.freeReviveUsed || m.secondChanceUsed);
        EXPECT_FALSE(m.HasPieces());
    }
}

// The expected text is built from the inside out: one undo step, the record around it, then the
// whole text, which holds the record twice, as an array member and again as quoted text in
// jsonGameMode. The comparison is by string, so member order counts as much as the values;
// ordered_json keeps insertion order where plain json would sort the keys.
TEST(ResumeData, StoredTextMatchesTheFormatExactly) {
    DataInGame data;
    DataMode m;
    m.gameMode = GameMode::BOMB;
    m.currentScore = 12;
    m.bestScore = 40;
    m.blocksModeIndex = {3, 4};
    m.pieces = {5, -1, 7};
    // The two numbers are bombIndex 4 and stepBomb 9. The record has a stepBomb of its own, set to
    // 2 here, so a mix-up of the two would show in the text.
    m.bombDetails = {{4, 9}};
    m.stepBomb = 2;
    DataPlacePiece step;
    step.blocksHideIndex = {3, 4};
    step.pieces = {5, 2, 7};
    m.dataPlacePieces.push_back(step);
    data.dataGameModes.push_back(m);
    data.Save();

    // A step's lists are stored twice, as plain arrays and as JSON text under "private_ad". In a
    // raw string the backslashes are real characters of the stored text.
    const std::string stepObject =
        R"({"blocksShowIndex":[],"blocksHideIndex":[3,4],"pieces":[5,2,7],"DestroyLine":false,"dataPosition":"",)"
        R"("dataPieces":"{\"private_ad\":[5,2,7]}","dataPiecesShape":"","datablocksHideIndex":"{\"private_ad\":[3,4]}",)"
        R"("datablocksShowIndex":"{\"private_ad\":[]}","dataBombsIndex":""})";
    const std::string record = R"({"gameMode":2,"freeReviveUsed":false,"secondChanceUsed":false,"currentScore":12,)"
                               R"("bestScore":40,"dataPlacePieces":[)" +
                               stepObject + R"(],"blocksModeIndex":[3,4],"pieces":[5,-1,7],)" +
                               R"("bombDetails":[{"bombIndex":4,"stepBomb":9}],"stepBomb":2,"jsonPlacePieces":)";
    const nlohmann::ordered_json stepArray = nlohmann::ordered_json::parse("[" + stepObject + "]");
    // Two dumps are needed: the inner one turns the object into text, and the outer one quotes and
    // escapes that text as a JSON string value.
    const std::string jsonPlacePieces = nlohmann::ordered_json(
        nlohmann::ordered_json{{"private_ad", stepArray}}.dump()).dump();
    // Members of this version follow the original ones; readers of older versions ignore them.
    const std::string fullRecord =
        record + jsonPlacePieces + R"(,"blocksModeColor":[],"piecesRotation":[0,0,0],"lostToBomb":false})";
    const std::string jsonGameMode =
        nlohmann::ordered_json(R"({"private_ad":[)" + fullRecord + "]}").dump();
    EXPECT_EQ(data.ToText(), R"({"dataGameModes":[)" + fullRecord + R"(],"jsonGameMode":)" + jsonGameMode + "}");
}

TEST(ResumeData, SavingARecordWithItsTextGivesWhatSavingThenWritingGives) {
    DataInGame a;
    a.Load();
    DataMode& timed = a.dataGameModes[1];
    timed.currentScore = 31;
    timed.blocksModeIndex = {0, 1, 2};
    DataPlacePiece step;
    step.blocksShowIndex = {7};
    step.pieces = {1, 2, 3};
    timed.dataPlacePieces.push_back(step);
    // The copy is taken before either object is saved, so both routes start from the same unsaved
    // changes.
    DataInGame b = a;
    b.SaveDataMode(b.dataGameModes[1]);
    EXPECT_EQ(a.SaveDataModeText(a.dataGameModes[1]), b.ToText());
    // This has to follow the line above, which runs both saves: the one-call route must also leave
    // its own jsonGameMode up to date, not just return the right text.
    EXPECT_EQ(a.jsonGameMode, b.jsonGameMode);
}

TEST(ResumeData, ReadsOnlyTheRecordsTextAndKeepsDefaultsForMissingMembers) {
    DataInGame written;
    written.Load();
    written.dataGameModes[1].currentScore = 77;
    // The braces fill the step's members in declaration order. The third is pieces and the fourth
    // DestroyLine, which the checks after reading look at.
    written.dataGameModes[1].dataPlacePieces.push_back({{1}, {2}, {3, -1, 4}, true});
    written.Save();
    auto read = DataInGame::FromText(written.ToText());
    ASSERT_TRUE(read);
    read->Load();
    ASSERT_EQ(read->dataGameModes.size(), 3u);
    const DataMode& timed = read->dataGameModes[1];
    EXPECT_EQ(timed.currentScore, 77);
    ASSERT_EQ(timed.dataPlacePieces.size(), 1u);
    EXPECT_TRUE(timed.dataPlacePieces[0].DestroyLine);
    EXPECT_EQ(timed.dataPlacePieces[0].pieces, (std::array<int, 3>{3, -1, 4}));

    auto empty = DataInGame::FromText(R"({"dataGameModes":[{"gameMode":1}],"jsonGameMode":""})");
    ASSERT_TRUE(empty);
    empty->Load();
    EXPECT_EQ(empty->dataGameModes.size(), 3u) << "an empty records text gives fresh records";

    // This text has one record, and Load leaves a short list as it is, so AddMissingModes supplies
    // the other two. The records are then looked up by mode, since their order is not what is
    // tested here.
    auto partial = DataInGame::FromText(R"({"jsonGameMode":"{\"private_ad\":[{\"gameMode\":2,\"bestScore\":\"x\"}]}"})");
    partial->Load();
    partial->AddMissingModes();
    ASSERT_EQ(partial->dataGameModes.size(), 3u);
    EXPECT_EQ(partial->FindDataMode(GameMode::BOMB)->bestScore, 0) << "a member of the wrong type keeps its default";
    EXPECT_NE(partial->FindDataMode(GameMode::CLASSIC), nullptr);
    // Well-formed JSON is not enough: the outermost value must be an object.
    EXPECT_FALSE(DataInGame::FromText("[1,2]"));
}

TEST(ResumeData, FifthStepDropsTheOldestAndClearingKeepsBestAndBombs) {
    DataMode m;
    // Steps 0 to 4 go in and the list holds four, so adding step 4 pushes out step 0 and step 1
    // becomes the front.
    for (int i = 0; i < 5; ++i) {
        DataPlacePiece s;
        s.blocksHideIndex = {i};
        m.AddDataPlacePiece(s);
    }
    ASSERT_EQ(m.dataPlacePieces.size(), 4u);
    EXPECT_EQ(m.dataPlacePieces.front().blocksHideIndex, (std::vector<int>{1}));
    // The score, the revive flag and the steps are filled beside the best score and the bombs, so
    // that ClearData has something to reset as well as something to keep.
    m.bestScore = 9;
    m.currentScore = 5;
    m.bombDetails = {{1, 2}};
    m.freeReviveUsed = true;
    m.ClearData();
    EXPECT_EQ(m.bestScore, 9);
    EXPECT_EQ(m.currentScore, 0);
    EXPECT_EQ(m.bombDetails.size(), 1u);
    EXPECT_FALSE(m.freeReviveUsed);
    EXPECT_TRUE(m.dataPlacePieces.empty());
}

// A stored text holding the given records, with the members the reader uses.
std::string StoredText(const std::vector<DataMode>& records) {
    nlohmann::ordered_json array = nlohmann::ordered_json::array();
    for (const DataMode& m : records) array.push_back(m.ToJsonObject());
    // The records travel as text inside a string member, not as a nested array, because that is
    // the member FromText and Load take them from.
    return nlohmann::ordered_json({{"jsonGameMode", JsonArray::ToJson(array)}}).dump();
}

// EXPECT is used because GoogleTest's ASSERT macros need a function returning void. If the text is
// refused, value_or goes on with an empty DataInGame, which Load fills with three fresh records,
// so the caller's checks fail instead of reading an empty optional.
DataInGame ReadBack(const std::string& text) {
    std::optional<DataInGame> read = DataInGame::FromText(text);
    EXPECT_TRUE(read);
    DataInGame data = read.value_or(DataInGame{});
    data.Load();
    return data;
}

// What the rules cannot hold is repaired by the resume record's reader; the text's reader only
// keeps a damaged record from costing memory and time: of 10,000 undo steps the newest are read.
TEST(ResumeData, OfTenThousandStoredUndoStepsOnlyTheNewestAreRead) {
    DataMode m;
    for (int i = 0; i < 10000; ++i) {
        DataPlacePiece step;
        // The value marks the step's place in the list: the last four steps, 9996 to 9999, carry
        // 96 to 99, which are the ones expected below, oldest first.
        step.blocksHideIndex = {i % 100};
        m.dataPlacePieces.push_back(step);
    }
    const DataInGame read = ReadBack(StoredText({m}));
    ASSERT_EQ(read.dataGameModes.size(), 1u);
    const DataMode& r = read.dataGameModes[0];
    ASSERT_EQ(r.dataPlacePieces.size(), DataMode::kMaxSteps);
    EXPECT_EQ(r.dataPlacePieces[0].blocksHideIndex, (std::vector<int>{96}));
    EXPECT_EQ(r.dataPlacePieces[3].blocksHideIndex, (std::vector<int>{99}));
}

TEST(ResumeData, OnlyTheFirstRecordOfAModeIsKept) {
    std::vector<DataMode> records(1000);
    for (size_t i = 0; i < records.size(); ++i) {
        records[i].gameMode = static_cast<GameMode>(i % 3);
        // The best score is the record's own index, so the first record of each mode has 0, 1 or 2
        // and a later duplicate would show 3 or more.
        records[i].bestScore = static_cast<int>(i);
    }
    const DataInGame read = ReadBack(StoredText(records));
    ASSERT_EQ(read.dataGameModes.size(), 3u);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(read.dataGameModes[static_cast<size_t>(i)].bestScore, i);
}

TEST(ResumeData, WholeNumbersWrittenWithAFractionReadAsIntegersAndOutOfRangeOnesAsDefaults) {
    const std::string records =
        R"({"private_ad":[{"gameMode":1.0,"currentScore":40.0,"bestScore":1e300,)"
        R"("blocksModeIndex":[3.0,4.5,5],"pieces":[2.0,3e9,-1],)"
        R"("bombDetails":[{"bombIndex":6.0,"stepBomb":2.0}]}]})";
    const DataInGame read = ReadBack(nlohmann::ordered_json({{"jsonGameMode", records}}).dump());
    ASSERT_EQ(read.dataGameModes.size(), 1u);
    const DataMode& r = read.dataGameModes[0];
    EXPECT_EQ(r.gameMode, GameMode::TIMED);
    EXPECT_EQ(r.currentScore, 40);
    EXPECT_EQ(r.bestScore, 0);
    // A list drops an entry it cannot read and closes up, so 4.5 vanishes and 3 and 5 remain. The
    // tray below has three fixed places, so there 3e9, too large for an int, becomes 0 and the -1
    // after it keeps its slot.
    EXPECT_EQ(r.blocksModeIndex, (std::vector<int>{3, 5}));
    EXPECT_EQ(r.pieces, (std::array<int, 3>{2, 0, -1}));
    ASSERT_EQ(r.bombDetails.size(), 1u);
    EXPECT_EQ(r.bombDetails[0].bombIndex, 6);
    EXPECT_EQ(r.bombDetails[0].stepBomb, 2);
}

TEST(ResumeData, TextBeyondTheReadersBoundsIsNotRead) {
    // The brackets balance, so this is well-formed JSON and is refused for its depth, not its
    // syntax.
    const std::string deep = std::string(100000, '[') + std::string(100000, ']');
    // Nesting in the outer text, and in the records text inside its string.
    EXPECT_FALSE(DataInGame::FromText(R"({"jsonGameMode":"","x":)" + deep + "}"));
    // Here the outer text is shallow and the record itself is good. Only a look inside the string
    // finds the nesting, and it must happen in FromText, before Load.
    const std::string inner = R"({"private_ad":[{"gameMode":2,"bestScore":9}],"x":)" + deep + "}";
    EXPECT_FALSE(DataInGame::FromText(nlohmann::ordered_json({{"jsonGameMode", inner}}).dump()));
    // A number where the record array belongs refuses the whole text, whereas a wrong member
    // inside a record only costs that member.
    EXPECT_FALSE(DataInGame::FromText(R"({"jsonGameMode":"{\"private_ad\":5}"})"));
    // The spaces alone reach the limit, so the punctuation around them takes the text past it.
    EXPECT_FALSE(DataInGame::FromText(R"({"jsonGameMode":")" +
                                      std::string(DataInGame::kMaxTextBytes, ' ') + "\"}"));
}

}  // namespace
