#include "game/scene/automation/StateHash.h"

#include "game/board/BlockBoard.h"
#include "game/board/BoardContainer.h"
#include "game/board/PieceManager.h"
#include "game/flow/GameManager.h"
#include "game/scene/GameScene.h"
#include "platform/engine/Random.h"

namespace {
// FNV-1a over the values' bytes, least significant first, so the digest is the same everywhere.
class Fnv {
  public:
    void Add(uint64_t value, int bytes) {
        for (int i = 0; i < bytes; ++i) {
            hash_ ^= (value >> (8 * i)) & 0xff;
            hash_ *= 0x100000001b3ull;
        }
    }
    void AddInt(int value) { Add(static_cast<uint32_t>(value), 4); }
    uint64_t value() const { return hash_; }

  private:
    uint64_t hash_ = 0xcbf29ce484222325ull;
};
}  // namespace

uint64_t StateHash::Compute(GameScene& scene) {
    Fnv fnv;
    BoardContainer* board = scene.board.get();
    if (board &&
        board->GetBlocks().size() >= static_cast<size_t>(board->GetWidth() * board->GetHeight())) {
        fnv.AddInt(board->GetWidth());
        fnv.AddInt(board->GetHeight());
        for (int row = 0; row < board->GetWidth(); ++row) {
            for (int col = 0; col < board->GetHeight(); ++col) {
                BlockBoard* cell = board->GetBlockByXY(row, col);
                fnv.Add(cell && !cell->CanPlace() ? 1 : 0, 1);
            }
        }
    }
    if (PieceManager* dealer = scene.pieceManager.get()) {
        for (int id : dealer->TrayIds()) fnv.AddInt(id);
    }
    if (GameManager* gm = scene.gameManager.get()) {
        fnv.AddInt(gm->CurrentScore());
        fnv.AddInt(gm->BestScore());
        fnv.AddInt(static_cast<int>(gm->GetGameMode()));
        fnv.AddInt(gm->GameCount());
    }
    for (uint64_t word : platform::Random::State()) fnv.Add(word, 8);
    return fnv.value();
}
