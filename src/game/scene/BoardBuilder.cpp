/*
 * Creates the object trees of the play area and wires their components to each other. BuildBoard
 * comes before BuildGhosts, which hangs its blocks and numbers under the finished board. BuildTray
 * returns nothing: it puts the slots it makes into the dealer it is given. Pictures go through
 * AddPicture, which sets sprite, sorting order and first visibility, and the parts that play only
 * shows at times are created up front but inactive.
 */
#include "game/scene/BoardBuilder.h"

#include "game/board/BlockBoard.h"
#include "game/board/BoardContainer.h"
#include "game/board/GhostLine.h"
#include "game/board/PieceManager.h"
#include "game/scene/SceneArt.h"
#include "game/scene/SortingOrders.h"
#include "platform/engine/Animation.h"
#include "platform/engine/BoxCollider2D.h"
#include "platform/engine/SpriteRenderer.h"
#include "platform/engine/TextMesh.h"
#include "platform/engine/World.h"

using namespace platform;

namespace {
SpriteRenderer* AddPicture(World& world, Transform& parent, const char* name, const SpritePtr& sprite, int order,
                           bool active) {
    GameObject* go = world.CreateGameObject(name, &parent);
    auto* sr = go->AddComponent<SpriteRenderer>();
    sr->SetSprite(sprite);
    sr->SetSortingOrder(order);
    go->SetActive(active);
    return sr;
}

// Fades between 0.35 and full alpha, with the peak halfway through the 0.9 seconds. The first and
// last keys are equal, so the loop has no visible jump.
Animation* AddHintPulse(GameObject& go) {
    auto* anim = go.AddComponent<Animation>();
    AnimationCurve alpha;
    alpha.AddKey(0, 0.35f);
    alpha.AddKey(0.45f, 1.f);
    alpha.AddKey(0.9f, 0.35f);
    AnimationClip clip{"pulse", 0.9f, WrapMode::Loop, {}};
    clip.Add(AnimationTrack::Alpha<SpriteRenderer>(alpha));
    anim->AddClip(std::move(clip));
    return anim;
}

Animation* AddShake(GameObject& board) {
    auto* anim = board.AddComponent<Animation>();
    AnimationClip clip{"shake", 0.45f, WrapMode::Once, {}};
    AnimationCurve x;
    const float amp = 0.18f;
    for (int i = 0; i <= 9; ++i) {
        const float t = 0.05f * i;
        // Swings from side to side and dies away: 0.162 at 0.05 s, -0.144 at 0.10 s, down to
        // -0.036 at 0.40 s. The first and last keys are 0, the x at which BuildBoard places the
        // root, and the last one falls on the clip's end at 0.45 s.
        const float v = (i == 0 || i == 9) ? 0.f : (i % 2 ? amp : -amp) * (1.f - i / 10.f);
        x.AddKey(t, v);
    }
    clip.Add(AnimationTrack::LocalPositionX(x));
    anim->AddClip(std::move(clip));
    return anim;
}
}  // namespace

BoardContainer* BoardBuilder::BuildBoard(World& world, const SceneArt& art, Transform* parent) {
    GameObject* root = world.CreateGameObject("Board", parent);
    root->transform().SetLocalPosition({0, kBoardCentreY, 0});
    auto* board = root->AddComponent<BoardContainer>();
    AddPicture(world, root->transform(), "Panel", art.boardPanel, SortingOrders::BoardPanel, true);
    for (int row = 0; row < 10; ++row) {
        for (int col = 0; col < 10; ++col) {
            GameObject* go = world.CreateGameObject("Cell_" + std::to_string(row) + "_" + std::to_string(col),
                                                    &root->transform());
            go->SetTag("Block");
            // Cells are one unit wide and centred on the root: column 0 lies at -4.5 and column 9
            // at 4.5. Rows run upwards in the same way.
            go->transform().SetLocalPosition({col - 4.5f, row - 4.5f, 0});
            auto* cell = go->AddComponent<BlockBoard>();
            // Here x holds the row and y the column, the reverse of the position set above.
            cell->x = row;
            cell->y = col;
            cell->blockIndex = row * 10 + col;
            AddPicture(world, go->transform(), "Recess", art.cell, SortingOrders::Cell, true);
            // Block, highlight and hint start inactive, so a new board shows only its panel and
            // the recesses.
            cell->block = AddPicture(world, go->transform(), "Block", art.blockNormal, SortingOrders::CellBlock, false);
            cell->blockHightLight =
                AddPicture(world, go->transform(), "HighLight", art.highlight, SortingOrders::CellHighlight, false);
            cell->blockNotify = AddPicture(world, go->transform(), "Notify", art.hint, SortingOrders::CellHint, false);
            // The pulse sits on the hint's own object, because its track drives the alpha of a
            // SpriteRenderer there.
            cell->blockNotifyAnimation = AddHintPulse(cell->blockNotify->gameObject());
            go->AddComponent<BoxCollider2D>()->size = {1, 1};
            // Both lists are filled row by row, so a cell's place in them equals its blockIndex:
            // row 3, column 7 is entry 37. Changing the order of the loops would break that match.
            board->blocks.emplace_back(cell);
            board->allBlocksInBoard.emplace_back(cell);
        }
    }
    board->shake = AddShake(*root);
    // The sprite is captured by value, so the template can build blocks after the SceneArt passed
    // in here is gone.
    board->blockTemplate = Prefab{"BlockTemplate", false, true, [sprite = art.blockNormal](GameObject& go) {
                                      go.AddComponent<SpriteRenderer>()->SetSprite(sprite);
                                  }};
    return board;
}

void BoardBuilder::BuildTray(World& world, PieceManager& dealer, Transform* parent) {
    GameObject* tray = world.CreateGameObject("Tray", parent);
    tray->transform().SetLocalPosition({0, kTrayY, 0});
    for (int i = 0; i < 3; ++i) {
        GameObject* slot = world.CreateGameObject("Slot_" + std::to_string(i), &tray->transform());
        // Slots 0, 1 and 2 stand at x = -3.6, 0 and 3.6; the place for the next piece follows one
        // step further right, at 7.2.
        slot->transform().SetLocalPosition({(i - 1) * kSlotSpacing, 0, 0});
        slot->transform().SetLocalScale({kSlotScale, kSlotScale, 1});
        // Slots are appended, so a second call for the same dealer would leave it with six.
        dealer.pointsPlaceBlock.emplace_back(slot);
    }
    GameObject* next = world.CreateGameObject("NextBlock", &tray->transform());
    next->transform().SetLocalPosition({2 * kSlotSpacing, 0, 0});
    next->transform().SetLocalScale({kSlotScale, kSlotScale, 1});
    dealer.pointsPlaceNextBlock = next;
}

GhostLine* BoardBuilder::BuildGhosts(World& world, const SceneArt& art, BoardContainer& board) {
    // As a child of the board, the ghosts move with it, its shake included.
    GameObject* root = world.CreateGameObject("Ghosts", &board.transform());
    auto* ghosts = root->AddComponent<GhostLine>();
    ghosts->board = &board;
    constexpr int kBlocks = 3 * 9;  // three big squares
    for (int i = 0; i < kBlocks; ++i) {
        SpriteRenderer* block =
            AddPicture(world, root->transform(), ("Ghost_" + std::to_string(i)).c_str(), art.blockNormal, SortingOrders::Ghost, false);
        // The rim hangs under its ghost block rather than the root, so it follows the block when
        // that is moved.
        AddPicture(world, block->transform(), "Rim", art.ghostFrame, SortingOrders::Ghost, true);
        ghosts->blocks.emplace_back(block);
    }
    for (int i = 0; i < 3; ++i) {
        GameObject* go = world.CreateGameObject("GhostNumber_" + std::to_string(i + 1), &root->transform());
        auto* number = go->AddComponent<TextMesh>();
        number->SetFontSize(0.62f);
        number->SetBold(true);
        number->SetColor(Color::white());
        number->SetAlignment(TextAnchor::MiddleCenter);
        number->SetOutline(true, Color::Hex(0x1A1450, 0.95f), {0.05f, -0.05f});
        // One order above the ghost blocks, so that a number is drawn over the blocks it lies on.
        number->SetSortingOrder(SortingOrders::Ghost + 1);
        go->SetActive(false);
        ghosts->numbers.emplace_back(number);
    }
    return ghosts;
}
