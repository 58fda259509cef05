// The resume records: their exact stored text, and reading it back.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "game/modes/DataInGame.h"

namespace {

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

TEST(ResumeData, StoredTextMatchesTheFormatExactly) {
    DataInGame data;
    DataMode m;
    m.gameMode = GameMode::BOMB;
    m.currentScore = 12;
    m.bestScore = 40;
    m.blocksModeIndex = {3, 4};
    m.pieces = {5, -1, 7};
    m.bombDetails = {{4, 9}};
    m.stepBomb = 2;
    DataPlacePiece step;
    step.blocksHideIndex = {3, 4};
    step.pieces = {5, 2, 7};
    m.dataPlacePieces.push_back(step);
    data.dataGameModes.push_back(m);
    data.Save();

    const std::string stepObject =
        R"({"blocksShowIndex":[],"blocksHideIndex":[3,4],"pieces":[5,2,7],"DestroyLine":false,"dataPosition":"",)"
        R"("dataPieces":"{\"private_ad\":[5,2,7]}","dataPiecesShape":"","datablocksHideIndex":"{\"private_ad\":[3,4]}",)"
        R"("datablocksShowIndex":"{\"private_ad\":[]}","dataBombsIndex":""})";
    const std::string record = R"({"gameMode":2,"freeReviveUsed":false,"secondChanceUsed":false,"currentScore":12,)"
                               R"("bestScore":40,"dataPlacePieces":[)" +
                               stepObject + R"(],"blocksModeIndex":[3,4],"pieces":[5,-1,7],)" +
                               R"("bombDetails":[{"bombIndex":4,"stepBomb":9}],"stepBomb":2,"jsonPlacePieces":)";
    const nlohmann::ordered_json stepArray = nlohmann::ordered_json::parse("[" + stepObject + "]");
    const std::string jsonPlacePieces = nlohmann::ordered_json(
        nlohmann::ordered_json{{"private_ad", stepArray}}.dump()).dump();
    // Members of this version follow the original ones; readers of older versions ignore them.
    const std::string fullRecord =
        record + jsonPlacePieces + R"(,"blocksModeColor":[],"piecesRotation":[0,0,0],"lostToBomb":false})";
    const std::string jsonGameMode =
        nlohmann::ordered_json(R"({"private_ad":[)" + fullRecord + "]}").dump();
    EXPECT_EQ(data.ToText(), R"({"dataGameModes":[)" + fullRecord + R"(],"jsonGameMode":)" + jsonGameMode + "}");
}

TEST(ResumeData, ReadsOnlyTheRecordsTextAndKeepsDefaultsForMissingMembers) {
    DataInGame written;
    written.Load();
    written.dataGameModes[1].currentScore = 77;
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

    auto partial = DataInGame::FromText(R"({"jsonGameMode":"{\"private_ad\":[{\"gameMode\":2,\"bestScore\":\"x\"}]}"})");
    partial->Load();
    partial->AddMissingModes();
    ASSERT_EQ(partial->dataGameModes.size(), 3u);
    EXPECT_EQ(partial->FindDataMode(GameMode::BOMB)->bestScore, 0) << "a member of the wrong type keeps its default";
    EXPECT_NE(partial->FindDataMode(GameMode::CLASSIC), nullptr);
    EXPECT_FALSE(DataInGame::FromText("[1,2]"));
}

TEST(ResumeData, FifthStepDropsTheOldestAndClearingKeepsBestAndBombs) {
    DataMode m;
    for (int i = 0; i < 5; ++i) {
        DataPlacePiece s;
        s.blocksHideIndex = {i};
        m.AddDataPlacePiece(s);
    }
    ASSERT_EQ(m.dataPlacePieces.size(), 4u);
    EXPECT_EQ(m.dataPlacePieces.front().blocksHideIndex, (std::vector<int>{1}));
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

}  // namespace
