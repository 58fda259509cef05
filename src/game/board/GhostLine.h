#pragma once
// Pieces shown over the board where they would go, not placed: the solver's line on the look back
// (numbered in the order to play them) or its next placement as the hint. Each block shows its
// piece's colour, faint, under a bright rim. View state only: the rules never see it.
#include <vector>

#include "common/framework/ComponentBase.h"
#include "game/rules/CellMask.h"
#include "platform/engine/Ref.h"
#include "platform/engine/SpriteRenderer.h"
#include "platform/engine/TextMesh.h"

class BoardContainer;

class GhostLine : public Quillon::Common::ComponentBase {
  public:
    static constexpr float kAlpha = 0.6f;

    struct Step {
        int piece = -1;
        rules::Bits cells = 0;
    };

    platform::Ref<BoardContainer> board;
    // Made by the scene, enough for the largest line; each a block with its rim as a child.
    std::vector<platform::Ref<platform::SpriteRenderer>> blocks;
    std::vector<platform::Ref<platform::TextMesh>> numbers;  // one per step of a line

    // Shows the steps, each block on its cell; `numbered` marks each step's top-left block with
    // its place in the line.
    void Show(const std::vector<Step>& steps, bool numbered);
    void Hide();
    bool Showing() const { return showing_; }
    rules::Bits Cells() const { return cells_; }  // where blocks are shown

  private:
    bool showing_ = false;
    rules::Bits cells_ = 0;
};
