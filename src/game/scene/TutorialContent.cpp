/*
 * Builds the guided first steps as data for the TutorialManager: one pointing hand shared by all
 * steps, and per step a prefilled board, the pieces to deal and the two points the hand moves
 * between. Each board leaves a gap that the dealt piece fills exactly where a line is missing
 * cells. Steps are appended in the order of the table.
 */
#include "game/scene/TutorialContent.h"

#include <set>
#include <utility>

#include "game/board/BlockBoard.h"
#include "game/board/BoardContainer.h"
#include "game/flow/TutorialBoardData.h"
#include "game/flow/TutorialManager.h"
#include "game/scene/BoardBuilder.h"
#include "game/scene/SceneArt.h"
#include "game/scene/SortingOrders.h"
#include "game/scene/art/ArtFactory.h"
#include "game/scene/art/PaintedSprite.h"
#include "platform/engine/SpriteRenderer.h"

using namespace platform;

namespace {
using Cell = std::pair<int, int>;  // (row, column)

struct Step {
    const char* name;
    std::set<Cell> occupied;
    std::array<int, 3> pieces;
    Vector2 targetCell;  // (row, column) of the point the hand glides to; may sit between cells
};

// Fills all ten columns, then frees the given ones: RowExcept(4, {3, 4, 5, 6}) leaves columns 0 to
// 2 and 7 to 9.
std::set<Cell> RowExcept(int row, std::initializer_list<int> freeColumns) {
    std::set<Cell> out;
    for (int c = 0; c < 10; ++c) out.insert({row, c});
    for (int c : freeColumns) out.erase({row, c});
    return out;
}

std::set<Cell> ColumnExcept(int col, std::initializer_list<int> freeRows) {
    std::set<Cell> out;
    for (int r = 0; r < 10; ++r) out.insert({r, col});
    for (int r : freeRows) out.erase({r, col});
    return out;
}

// Template numbers in the order of assets/content/pieces.json.
constexpr int kLine3Vertical = 4;
constexpr int kLine4Horizontal = 5;
constexpr int kSquare2 = 9;

std::vector<Step> Steps() {
    // The crossing cell (5, 4) must be free in both lists, as the union would otherwise fill it
    // again. The two by two square then covers (5, 4), (5, 5), (6, 4) and (6, 5), completing row 5
    // and column 4 together.
    std::set<Cell> both = RowExcept(5, {4, 5});
    for (const Cell& c : ColumnExcept(4, {5, 6})) both.insert(c);
    // Each target is the centre of the cells to fill: columns 3 to 6 average 4.5, rows 5 and 6
    // average 5.5. Change gap, piece and target together.
    return {
        {"TutorialRow", RowExcept(4, {3, 4, 5, 6}), {-1, kLine4Horizontal, -1}, {4, 4.5f}},
        {"TutorialColumn", ColumnExcept(4, {3, 4, 5}), {-1, kLine3Vertical, -1}, {4, 4}},
        {"TutorialRowAndColumn", both, {-1, kSquare2, -1}, {5.5f, 4.5f}},
    };
}
}  // namespace

void TutorialContent::Build(World& world, TutorialManager& tutorial, BoardContainer& board,
                            const SceneArt& art, Transform* parent) {
    GameObject* hand = world.CreateGameObject("TutorialHand", parent);
    auto* picture = hand->AddComponent<SpriteRenderer>();
    // Twice the cell's pixels at the cell's pixels per unit makes the hand two units wide.
    const int px = art.cellPixels * 2;
    picture->SetSprite(PaintedSprite(
        "hand", px, px, static_cast<float>(art.cellPixels),
        [px] { return ArtFactory::IconWithShadow(IconKind::HandPointer, px); }, {0.3f, 0.9f}));
    picture->SetSortingOrder(SortingOrders::Hand);
    hand->SetActive(false);
    tutorial.handObject = hand;

    const Vector3 slot{0, BoardBuilder::kTrayY, 0};
    for (const Step& step : Steps()) {
        GameObject* go = world.CreateGameObject(step.name, parent);
        auto* data = go->AddComponent<TutorialBoardData>();
        data->boardTutorial = &board;
        data->piecesID = step.pieces;
        // Row by row, ten cells each: index 43 is row 4, column 3.
        for (int index = 0; index < 100; ++index)
            data->tutorialData.push_back(step.occupied.count({index / 10, index % 10}) > 0);
        GameObject* begin = world.CreateGameObject("HandBegin", &go->transform());
        begin->transform().SetPosition(slot);
        // Cells are numbered 0 to 9, so 4.5 is the middle of the board. Column becomes x and row
        // becomes y: the first step's (4, 4.5) gives x 0 and y kBoardCentreY - 3.5.
        GameObject* target = world.CreateGameObject("HandTarget", &go->transform());
        // A held piece floats three units above the finger: the hand ends where the finger must be.
        target->transform().SetPosition({step.targetCell.y - 4.5f,
                                         step.targetCell.x - 4.5f + BoardBuilder::kBoardCentreY - 3,
                                         0});
        data->beginHand = begin;
        data->targetHand = target;
        tutorial.tutorialBoardDatasClassic.emplace_back(data);
    }
}
