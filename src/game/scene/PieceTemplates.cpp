/*
 * Turns the content file into the catalog of pieces and each catalog entry into a prefab the tray
 * can instantiate. Load does the reading and logs what is wrong. MakePrefab creates no objects
 * itself: it returns a build function that carries its own copy of the shape, id and sprites and
 * lays out one child per filled cell when it is run on a root object. Catalog index, piece id and
 * block picture are tied together by the same number.
 */
#include "game/scene/PieceTemplates.h"

#include <algorithm>

#include "game/board/BlockObj.h"
#include "game/board/Piece.h"
#include "game/scene/SceneArt.h"
#include "game/scene/SortingOrders.h"
#include "platform/engine/BoxCollider2D.h"
#include "platform/engine/SpriteRenderer.h"
#include "platform/engine/World.h"
#include "platform/services/Log.h"
#include "platform/services/Resources.h"

using namespace platform;

namespace {
// Local size of the touch area: generous, so that the small tray pieces are easy to pick.
constexpr float kTouchArea = 4.6f;

// Starts inside out, so the first filled cell sets all four limits. A shape with no filled cell
// keeps these values and centres on (5 - 1) / 2 = 2, with no block to place there.
struct Bounds {
    int minR = 5, maxR = -1, minC = 5, maxC = -1;
};

// Counts a cell as filled when it holds exactly 1. The build loop below uses the same test; if
// they differed, blocks would sit off centre.
Bounds ShapeBounds(const rules::Shape::Matrix& shape) {
    Bounds b;
    for (int r = 0; r < 5; ++r) {
        for (int c = 0; c < 5; ++c) {
            if (shape[static_cast<size_t>(r)][static_cast<size_t>(c)] != 1) continue;
            b.minR = std::min(b.minR, r);
            b.maxR = std::max(b.maxR, r);
            b.minC = std::min(b.minC, c);
            b.maxC = std::max(b.maxC, c);
        }
    }
    return b;
}
}  // namespace

rules::PieceCatalog PieceTemplates::Load() {
    auto text = Resources::LoadText("content/pieces.json");
    if (!text) {
        Log::Error("content/pieces.json is missing");
        return {};
    }
    std::vector<std::string> problems;
    rules::PieceCatalog catalog = rules::PieceCatalog::FromJson(*text, problems);
    // Problems are reported but do not stop the load: whatever FromJson could make of the file is
    // returned.
    for (const std::string& problem : problems) Log::Error(problem);
    return catalog;
}

Prefab PieceTemplates::MakePrefab(const rules::PieceTemplate& data, int pieceId, const SceneArt& art) {
    Prefab prefab;
    prefab.name = "Piece_" + data.name;
    // Ids beyond the list wrap round: with 12 pictures, id 14 takes picture 2. The empty check
    // also prevents a modulo by zero.
    const SpritePtr blockSprite = art.templateBlocks.empty() ? art.blockNormal
                                  : art.templateBlocks[static_cast<size_t>(pieceId) % art.templateBlocks.size()];
    const SpritePtr litSprite = art.templateLitBlocks.empty() ? art.blockNormal
                                : art.templateLitBlocks[static_cast<size_t>(pieceId) % art.templateLitBlocks.size()];
    const rules::Shape::Matrix shape = data.matrix;
    prefab.build = [shape, pieceId, blockSprite, litSprite](GameObject& root) {
        World& world = root.world();
        root.SetTag("Piece");
        auto* piece = root.AddComponent<Piece>();
        piece->pieceID = pieceId;
        piece->normalBlockImage = blockSprite;
        for (int r = 0; r < 5; ++r) {
            for (int c = 0; c < 5; ++c)
                piece->pieceShapes[static_cast<size_t>(r)].shapes[static_cast<size_t>(c)] =
                    shape[static_cast<size_t>(r)][static_cast<size_t>(c)];
        }
        const Bounds b = ShapeBounds(shape);
        // Example: a row of four in columns 0 to 3 has its centre at 1.5, so its blocks land at x
        // -1.5, -0.5, 0.5 and 1.5.
        const float cx = (b.minC + b.maxC) / 2.f;
        const float cy = (b.minR + b.maxR) / 2.f;
        bool anchor = true;
        int index = 0;
        for (int r = 0; r < 5; ++r) {
            for (int c = 0; c < 5; ++c) {
                if (shape[static_cast<size_t>(r)][static_cast<size_t>(c)] != 1) continue;
                GameObject* go = world.CreateGameObject("Block_" + std::to_string(index++), &root.transform());
                // Rows count downwards while y grows upwards, hence cy - r: in a two by two
                // square, row 0 sits at y 0.5 and row 1 at -0.5.
                const Vector3 local{c - cx, cy - r, 0};
                go->transform().SetLocalPosition(local);
                auto* block = go->AddComponent<BlockObj>();
                GameObject* pic = world.CreateGameObject("Picture", &go->transform());
                auto* sr = pic->AddComponent<SpriteRenderer>();
                sr->SetSprite(blockSprite);
                sr->SetSortingOrder(SortingOrders::PieceBlock);
                GameObject* lit = world.CreateGameObject("DestroyLine", &go->transform());
                // The lit picture lies one order above the normal one, hiding it when switched on.
                auto* litRenderer = lit->AddComponent<SpriteRenderer>();
                litRenderer->SetSprite(litSprite);
                litRenderer->SetSortingOrder(SortingOrders::PieceBlock + 1);
                lit->SetActive(false);
                block->block = sr;
                block->blockDestroyLine = litRenderer;
                piece->blockObjs.emplace_back(block);
                // The first filled cell in reading order is the anchor. The stored offset leads
                // from it back to the piece's centre: for the row of four above, the block at
                // (-1.5, 0) gives (1.5, 0).
                if (anchor) {
                    piece->nearestBlockOffset = -local;
                    anchor = false;
                }
            }
        }
        auto* collider = root.AddComponent<BoxCollider2D>();
        collider->size = {kTouchArea, kTouchArea};
        piece->collider2D = collider;
    };
    return prefab;
}
