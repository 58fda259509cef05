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
#include "platform/services/Json.h"
#include "platform/services/Log.h"
#include "platform/services/Resources.h"

using namespace platform;

namespace {
// Local size of the touch area: generous, so that the small tray pieces are easy to pick.
constexpr float kTouchArea = 4.6f;

struct Bounds {
    int minR = 5, maxR = -1, minC = 5, maxC = -1;
};

// A template keeps its place even when its shape is damaged, so that the numbers of the others
// hold.
PieceTemplateData ReadTemplate(const nlohmann::json& node, size_t entry, size_t number) {
    PieceTemplateData data;
    data.name = "piece" + std::to_string(number);
    if (const auto name = node.find("name"); name != node.end() && name->is_string()) {
        data.name = name->get<std::string>();
    } else if (name != node.end()) {
        Log::Warning("pieces.json: entry " + std::to_string(entry) +
                     " has a \"name\" that is not a text; named " + data.name);
    }
    const auto shape = node.find("shape");
    bool any = false;
    for (size_t r = 0; r < 5 && shape != node.end() && shape->is_array() && r < shape->size();
         ++r) {
        const nlohmann::json& row = (*shape)[r];
        for (size_t c = 0; c < 5 && row.is_array() && c < row.size(); ++c) {
            const bool filled = Json::ToInteger<int>(row[c]) == 1;
            data.shape[r][c] = filled ? 1 : 0;
            any = any || filled;
        }
    }
    if (!any) {
        Log::Error("pieces.json: template " + data.name + " has no block; using a single block");
        data.shape[0][0] = 1;
    }
    return data;
}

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
    std::string why;
    const std::optional<nlohmann::json> json = Json::Parse(text, kMaxTextBytes, &why);
    const nlohmann::json* pieces = nullptr;
    if (json && json->is_object()) {
        const auto found = json->find("pieces");
        if (found != json->end() && found->is_array()) pieces = &*found;
    }
    if (!pieces) {
        Log::Error("pieces.json is not an object with a \"pieces\" array" +
                   (json ? std::string() : " (it is " + why + ")"));
        return out;
    }
    for (size_t i = 0; i < pieces->size(); ++i) {
        if (out.size() == kMaxTemplates) {
            Log::Error("pieces.json: only the first " + std::to_string(kMaxTemplates) +
                       " templates are kept");
            break;
        }
        const nlohmann::json& node = (*pieces)[i];
        if (!node.is_object()) {
            Log::Warning("pieces.json: entry " + std::to_string(i) + " is not an object; skipped");
            continue;
        }
        out.push_back(ReadTemplate(node, i, out.size()));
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
