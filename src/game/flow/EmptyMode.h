/*
 * Declares a game mode whose rule hooks are empty: Setup and ReturnHome only show and hide the
 * objects that belong to it.
 */
#pragma once
#include <vector>

#include "common/framework/ComponentBase.h"
#include "game/flow/IGameMode.h"
#include "platform/engine/Ref.h"

// The classic mode: it adds nothing to the common rules.
class EmptyMode : public Quillon::Common::ComponentBase, public IGameMode {
public:
    // A public field, so GetGameMode reports whatever was put here, and CLASSIC if nothing was.
    GameMode gameMode = GameMode::CLASSIC;
    std::vector<platform::Ref<platform::GameObject>> objsUsedInMode;

    GameMode GetGameMode() const override { return gameMode; }
    bool NextPiece() const override { return false; }
    void Setup() override { VisibleObjs(true); }
    void ActionPlacePiece(const rules::Outcome&) override {}
    void ActionDestroyBlock(const rules::Outcome&) override {}
    void Reset() override {}
    void ReturnHome() override { VisibleObjs(false); }
    void CheatCommand() override;
    void VisibleObjs(bool visible);

    void Start() override;
    void OnDestroy() override;
};
