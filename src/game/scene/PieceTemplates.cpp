#include "game/scene/PieceTemplates.h"

#include <algorithm>
#include <nlohmann/json.hpp>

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

struct Bounds {
    int minR = 5, maxR = -1, minC = 5, maxC = -1;
};

Bounds ShapeBounds(const PieceTemplateData& data) {
    Bounds b;
    for (int r = 0; r < 5; ++r) {
        for (int c = 0; c < 5; ++c) {
            if (!data.shape[r][c]) continue;
            b.minR = std::min(b.minR, r);
            b.maxR = std::max(b.maxR, r);
            b.minC = std::min(b.minC, c);
            b.maxC = std::max(b.maxC, c);
        }
    }
    return b;
}
}  // namespace

std::vector<PieceTemplateData> PieceTemplates::Parse(const std::string& text) {
    std::vector<PieceTemplateData> out;
    auto json = nlohmann::json::parse(text, nullptr, false);
    if (!json.is_object() || !json.contains("pieces") || !json["pieces"].is_array()) {
        Log::Error("pieces.json is not an object with a \"pieces\" array");
        return out;
    }
    for (const auto& node : json["pieces"]) {
        PieceTemplateData data;
        data.name = node.value("name", std::string("piece") + std::to_string(out.size()));
        const auto& shape = node.contains("shape") ? node["shape"] : nlohmann::json();
        bool any = false;
        for (size_t r = 0; r < 5 && shape.is_array() && r < shape.size(); ++r) {
            for (size_t c = 0; c < 5 && shape[r].is_array() && c < shape[r].size(); ++c) {
                const bool filled = shape[r][c].is_number() && shape[r][c].get<int>() == 1;
                data.shape[r][c] = filled ? 1 : 0;
                any = any || filled;
            }
        }
        // A template keeps its place even when damaged, so that the numbers of the others hold.
        if (!any) {
            Log::Error("pieces.json: template " + data.name + " has no block; using a single block");
            data.shape[0][0] = 1;
        }
        out.push_back(data);
    }
    return out;
}

std::vector<PieceTemplateData> PieceTemplates::Load() {
    auto text = Resources::LoadText("content/pieces.json");
    if (!text) {
        Log::Error("content/pieces.json is missing");
        return {};
    }
    return Parse(*text);
}

Prefab PieceTemplates::MakePrefab(const PieceTemplateData& data, int pieceId, const SceneArt& art) {
    Prefab prefab;
    prefab.name = "Piece_" + data.name;
    const SpritePtr blockSprite = art.templateBlocks.empty() ? art.blockNormal
                                  : art.templateBlocks[static_cast<size_t>(pieceId) % art.templateBlocks.size()];
    const SpritePtr litSprite = art.templateLitBlocks.empty() ? art.blockNormal
                                : art.templateLitBlocks[static_cast<size_t>(pieceId) % art.templateLitBlocks.size()];
    prefab.build = [data, pieceId, blockSprite, litSprite](GameObject& root) {
        World& world = root.world();
        root.SetTag("Piece");
        auto* piece = root.AddComponent<Piece>();
        piece->pieceID = pieceId;
        piece->normalBlockImage = blockSprite;
        for (int r = 0; r < 5; ++r) {
            for (int c = 0; c < 5; ++c) piece->pieceShapes[static_cast<size_t>(r)].shapes[static_cast<size_t>(c)] = data.shape[r][c];
        }
        const Bounds b = ShapeBounds(data);
        const float cx = (b.minC + b.maxC) / 2.f;
        const float cy = (b.minR + b.maxR) / 2.f;
        bool anchor = true;
        int index = 0;
        for (int r = 0; r < 5; ++r) {
            for (int c = 0; c < 5; ++c) {
                if (!data.shape[r][c]) continue;
                GameObject* go = world.CreateGameObject("Block_" + std::to_string(index++), &root.transform());
                const Vector3 local{c - cx, cy - r, 0};
                go->transform().SetLocalPosition(local);
                auto* block = go->AddComponent<BlockObj>();
                GameObject* pic = world.CreateGameObject("Picture", &go->transform());
                auto* sr = pic->AddComponent<SpriteRenderer>();
                sr->SetSprite(blockSprite);
                sr->SetSortingOrder(SortingOrders::PieceBlock);
                GameObject* lit = world.CreateGameObject("DestroyLine", &go->transform());
                auto* litRenderer = lit->AddComponent<SpriteRenderer>();
                litRenderer->SetSprite(litSprite);
                litRenderer->SetSortingOrder(SortingOrders::PieceBlock + 1);
                lit->SetActive(false);
                block->block = sr;
                block->blockDestroyLine = litRenderer;
                piece->blockObjs.emplace_back(block);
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
