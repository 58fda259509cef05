/*
 * Runs a booster from the tap on its button to the spending of its stock. OnEventUseBooster either
 * arms a type in boosterType_, offers a rewarded video when the stock is empty, or carries out an
 * undo at once. An armed booster is applied by one of the ActiveEffectBooster overloads, which put
 * the action to the rules and then change the board or tray; neither touches the stock, which
 * CompleteUsedBooster lowers before it disarms. Booster index means the BoosterType value minus
 * one throughout, and hintInfors, the buttons and the count texts share it.
 */
#include "game/modes/BoosterManager.h"

#include <algorithm>
#include <string>

#include "common/ads/MobileAdsManager.h"
#include "common/presentation/Timer.h"
#include "common/presentation/UIAnimation.h"
#include "common/services/AnalyticsManager.h"
#include "common/services/LocalizationManager.h"
#include "common/services/TextFormat.h"
#include "game/board/BlockBoard.h"
#include "game/board/Piece.h"
#include "game/board/PieceManager.h"
#include "game/board/PlayManager.h"
#include "game/flow/GameManager.h"
#include "game/modes/NotifyPanel.h"
#include "platform/services/Log.h"

using namespace platform;
using Quillon::Common::AnalyticsManager;
using Quillon::Common::Timer;
using Quillon::Common::UIAnimation;

namespace {
constexpr float kButtonScaleSeconds = 0.2f;
constexpr float kUndoPulseSeconds = 0.06f;
constexpr float kHammerBlowSeconds = 0.25f;
// Counted from the same start as the blow, so the hammer stays about 0.3 seconds after it lands.
constexpr float kHammerShownSeconds = 0.55f;
constexpr float kUndoRefreshDelay = 0.02f;
}  // namespace

AnalyticsManager* BoosterManager::Analytics() const { return context().analytics; }
PlayManager* BoosterManager::Play() const { return context().play; }
PieceManager* BoosterManager::Dealer() const { return context().pieces; }

void BoosterManager::Start() {
    if (GameManager* gm = context().game) {
        setupToken_ = gm->SetupPlayGame.Subscribe([this] { SetupPlayGame(); });
        homeToken_ = gm->ReturnHome.Subscribe([this] { OnEventBoosterCancel(); });
    }
    if (Transform* undo = Rect(static_cast<int>(BoosterType::UNDO) - 1)) {
        btnUndo = undo->gameObject().GetComponentInChildren<UI::Button>(true);
    }
    // A reward claimed on the home screen, before any game, adds to the stored stock.
    for (HintInfor& hint : hintInfors) hint.LoadHintInfor();
}

void BoosterManager::OnDestroy() {
    // The game manager may be destroyed first on shutdown, hence the check before the tokens are
    // given back.
    if (GameManager::Exists()) {
        GameManager::Instance()->SetupPlayGame.Unsubscribe(setupToken_);
        GameManager::Instance()->ReturnHome.Unsubscribe(homeToken_);
    }
}

// Null for an index outside hintInfors, whose length is scene data and may differ from
// kBoosterCount. Callers rely on that null instead of checking the range themselves.
HintInfor* BoosterManager::Hint(int boosterIndex) {
    if (boosterIndex < 0 || boosterIndex >= static_cast<int>(hintInfors.size())) return nullptr;
    return &hintInfors[static_cast<size_t>(boosterIndex)];
}

Transform* BoosterManager::Rect(int boosterIndex) const {
    if (boosterIndex < 0 || boosterIndex >= kBoosterCount) return nullptr;
    return rectButtonsBooster[static_cast<size_t>(boosterIndex)].get();
}

bool BoosterManager::OffersVideo(int boosterIndex) const {
    if (boosterIndex < 0 || boosterIndex >= static_cast<int>(hintInfors.size())) return false;
    const HintInfor& hint = hintInfors[static_cast<size_t>(boosterIndex)];
    return hint.current < 1 && hint.adsCanGet >= 1;
}

// The stock wins over the ads: stock 2 gives "2" whatever ads are left, stock 0 with 3 ads gives
// "AD", stock 0 with none gives "0".
std::string BoosterManager::CountText(const HintInfor& hint) {
    if (hint.current != 0) return std::to_string(hint.current);
    return hint.adsCanGet != 0 ? "AD" : "0";
}

int BoosterManager::UsesAvailable(int boosterIndex) const {
    if (boosterIndex < 0 || boosterIndex >= static_cast<int>(hintInfors.size())) return 0;
    const Transform* rect = Rect(boosterIndex);
    // Only a button that exists and is switched off counts as locked; a missing button does not
    // hide the stock.
    if (rect && !rect->gameObject().activeSelf()) return 0;
    const HintInfor& hint = hintInfors[static_cast<size_t>(boosterIndex)];
    const auto* ads = Quillon::Common::MobileAdsManager::Instance();
    const bool video = ads && ads->IsRewardedLoaded();
    // With a stock of 1 and 3 ads left this gives 4 when a video is loaded and 1 when it is not.
    // Each part is held at zero or above so that one cannot eat into the other.
    return std::max(0, hint.current) + (video ? std::max(0, hint.adsCanGet) : 0);
}

// Runs at the start of a game: shows the buttons unlocked by now, reloads the stocks and renews
// the allowance of videos.
void BoosterManager::SetupPlayGame() {
    const int games = context().game->GameCount();
    for (int i = 0; i < kBoosterCount; ++i) {
        const HintInfor* hint = Hint(i);
        if (Transform* rect = Rect(i))
            rect->gameObject().SetActive(hint && games >= hint->unlockGame);
    }
    Timer::Schedule(*this, kUndoRefreshDelay, [this] { EnableButtonUndo(); });
    for (HintInfor& hint : hintInfors) {
        hint.LoadHintInfor();
        // Set after the load, so a game starts with the full allowance of 3 whatever the load left
        // in the field.
        hint.adsCanGet = maxAdsGetBoosterOneGame;
    }
    UpdateTexNumberBooster();
}

void BoosterManager::UpdateTexNumberBooster() {
    for (int i = 0; i < kBoosterCount; ++i) {
        const HintInfor* hint = Hint(i);
        UI::Text* text = textBooster[static_cast<size_t>(i)].get();
        if (hint && text) text->SetText(CountText(*hint));
    }
}

// Takes the BoosterType value, not the index, from the button. A type that needs a target is only
// armed here; undo needs none and is completed in the same call chain.
void BoosterManager::OnEventUseBooster(int booster) {
    if (booster < static_cast<int>(BoosterType::ONE_BLOCK_DESTROY) ||
        booster > static_cast<int>(BoosterType::REMOVE_BLOCK) || !Hint(booster - 1)) {
        Log::Error("Invalid booster use!");
        return;
    }
    const int index = booster - 1;
    HintInfor& hint = *Hint(index);
    // Another booster may still be armed, and its button has to shrink before the new one grows.
    if (boosterType_ != BoosterType::NONE)
        AnimationScale(Rect(CurrentBoosterIndex()), false, kButtonScaleSeconds);
    // With neither stock nor videos left the tap has no further effect.
    if (hint.adsCanGet < 1 && hint.current < 1) return;
    const auto type = static_cast<BoosterType>(booster);
    if (type != BoosterType::UNDO) {
        if (hint.current > 0) {
            SetBoosterType(type);
            AnimationScale(Rect(index), true, kButtonScaleSeconds);
        } else if (hint.adsCanGet >= 1) {
            ShowAdOffer(index);
        }
        return;
    }
    if (hint.current < 1) {
        if (hint.adsCanGet > 0) ShowAdOffer(index);
        return;
    }
    PlayManager* play = Play();
    // Checked before arming, so a tap with no move to take back costs nothing.
    if (!play || !play->CanUndo()) return;
    // Undo waits for no target, but CompleteUsedBooster finds the stock to lower through the armed
    // type, so it has to be set until the timer below fires.
    SetBoosterType(BoosterType::UNDO);
    play->Undo();
    AnimationScale(Rect(index), true, kUndoPulseSeconds);
    Timer::Schedule(*this, kUndoPulseSeconds, [this, index] {
        AnimationScale(Rect(index), false, kUndoPulseSeconds);
        CompleteUsedBooster();
        EnableButtonUndo();
    });
}

// Starts a rewarded video for one use, or tells the player that ads are still loading. The reward
// is granted only in the callback, not when the video opens.
void BoosterManager::ShowAdOffer(int boosterIndex) {
    const std::string location = "booster_" + std::to_string(boosterIndex);
    Quillon::Common::MobileAdsManager* ads = context().ads;
    if (ads && ads->IsRewardedLoaded()) {
        // The video may end after this component is gone, so the callback holds a Ref and checks
        // it.
        Ref<BoosterManager> self(this);
        ads->ShowRewardedAd({}, [self, boosterIndex, location] {
            if (!self) return;
            self->IncreaseBoosterNum(boosterIndex);
            self->Analytics()->LogEarnRewards(location);
        });
        Analytics()->LogShowRewardedAd(location);
        return;
    }
    Analytics()->LogRewardedAdNotLoaded(location);
    context().notices->ShowAdsIsLoading();
}

// Accepts the target and starts the hammer. True means the blow is on its way: the block itself is
// removed later, in StrikeHammer's timer. An empty cell is refused and the booster stays armed.
bool BoosterManager::ActiveEffectBooster(BlockBoard* blockBoard) {
    if (boosterType_ != BoosterType::ONE_BLOCK_DESTROY) {
        Log::Error("Invalid booster type when targeting block!");
        return false;
    }
    if (!blockBoard || blockBoard->CanPlace()) return false;
    StrikeHammer(blockBoard);
    return true;
}

void BoosterManager::StrikeHammer(BlockBoard* cell) {
    if (GameObject* hammer = hammerObj.get()) {
        hammer->transform().SetPosition(cell->transform().position() + Vector3{0.5f, 0, 0});
        hammer->SetActive(true);
        if (hammerAnimation) hammerAnimation->Play();
    }
    // The cell is held as a Ref because it may be destroyed before the blow lands.
    Ref<BlockBoard> target(cell);
    // The block goes when the blow lands; the stock was spent at the touch.
    Timer::Schedule(*this, kHammerBlowSeconds, [this, target] {
        PlayManager* play = Play();
        GameManager* gm = context().game;
        if (!play || !target || !gm) return;
        // The rules decide first; the block on screen is destroyed only if they applied the blow,
        // so picture and rules stay the same.
        const rules::Outcome out = gm->Execute(rules::UseBooster{BoosterType::ONE_BLOCK_DESTROY, target->blockIndex});
        if (!out.applied) return;
        play->DestroyOneBlock(target.get());
        // One block fewer can make room for a piece that did not fit, so the tray is checked
        // again.
        if (PieceManager* dealer = Dealer()) dealer->CheckPieceCanPlaceBoard();
        EnableButtonUndo();  // the blow is a step that can be taken back
    });
    Timer::Schedule(*this, kHammerShownSeconds, [this] {
        if (hammerObj) hammerObj->SetActive(false);
    });
}

// Unlike the hammer, this acts at once. The type still armed tells the rules what to do and then
// picks the matching change in the tray, so it must not be cleared in between. False leaves the
// tray as it was.
bool BoosterManager::ActiveEffectBooster(Piece* piece) {
    PieceManager* dealer = Dealer();
    if (boosterType_ != BoosterType::REMOVE_BLOCK && boosterType_ != BoosterType::ROTATE_BLOCK) {
        Log::Error("Invalid booster type when targeting piece!");
        return false;
    }
    GameManager* gm = context().game;
    const rules::Outcome out =
        gm && piece ? gm->Execute(rules::UseBooster{boosterType_, piece->PieceIndex}) : rules::Outcome{};
    if (!out.applied) return false;
    if (boosterType_ == BoosterType::REMOVE_BLOCK) {
        if (dealer) dealer->RemovePiece(piece, out);
    } else if (dealer) {
        dealer->RotatePiece(piece);
    }
    return true;
}

// Spends one use of the armed booster, saves the stock and disarms. It must be called while the
// type is still set.
void BoosterManager::CompleteUsedBooster() {
    // Read up front, since SetBoosterType at the end clears the type this index comes from.
    const int index = CurrentBoosterIndex();
    AnimationScale(Rect(index), false, kButtonScaleSeconds);
    if (HintInfor* hint = Hint(index)) {
        hint->current -= 1;
        hint->SaveHintInfor();
    }
    UpdateTexNumberBooster();
    SetBoosterType(BoosterType::NONE);
}

// Disarms without touching the stock. Also runs on the return to the home screen.
void BoosterManager::OnEventBoosterCancel() {
    if (boosterType_ == BoosterType::NONE) return;
    AnimationScale(Rect(CurrentBoosterIndex()), false, kButtonScaleSeconds);
    SetBoosterType(BoosterType::NONE);
}

void BoosterManager::SetBoosterType(BoosterType boosterType) {
    boosterType_ = boosterType;
    if (boosterType == BoosterType::NONE) {
        // Disarming brings every button back to normal size, whichever one had grown.
        for (int i = 0; i < kBoosterCount; ++i) AnimationScale(Rect(i), false, kButtonScaleSeconds);
    }
    ShowTrayMarks();
}

void BoosterManager::ShowTrayMarks() {
    ShowOnPieces(rotationIcons, boosterType_ == BoosterType::ROTATE_BLOCK);
    ShowOnPieces(removeIcons, boosterType_ == BoosterType::REMOVE_BLOCK);
}

void BoosterManager::ShowOnPieces(const std::vector<Ref<GameObject>>& marks, bool visible) const {
    const PieceManager* dealer = Dealer();
    for (size_t slot = 0; slot < marks.size(); ++slot) {
        GameObject* mark = marks[slot].get();
        if (!mark) continue;
        // Marks pair with tray slots by index. A slot past the end of piecesInGame or without a
        // piece gets no mark; with no piece manager at all, each slot is taken as filled.
        const bool piece = !dealer || (slot < dealer->piecesInGame.size() && dealer->piecesInGame[slot]);
        // SetActive is called only on a change, because BoosterTargetHint refreshes the marks
        // every frame.
        if (mark->activeSelf() != (visible && piece)) mark->SetActive(visible && piece);
    }
}

void BoosterManager::EnableButtonUndo() {
    PlayManager* play = Play();
    if (btnUndo) btnUndo->SetInteractable(play && play->CanUndo());
}

// Turns one video of this game into one use: 3 ads and a stock of 0 become 2 and 1.
void BoosterManager::IncreaseBoosterNum(int boosterIndex) {
    HintInfor* hint = Hint(boosterIndex);
    if (!hint) return;
    hint->adsCanGet -= 1;
    hint->current += 1;
    hint->SaveHintInfor();
    UpdateTexNumberBooster();
}

// Adds uses given as a reward. Unlike IncreaseBoosterNum it leaves the allowance of videos alone.
// The stock is saved before the notice, so it counts even when there is no panel to show it.
void BoosterManager::AddBoosterReward(BoosterType boosterType, int num) {
    HintInfor* hint = Hint(static_cast<int>(boosterType) - 1);
    if (!hint) return;
    hint->current += num;
    hint->SaveHintInfor();
    UpdateTexNumberBooster();
    if (!NotifyPanel::Exists()) return;
    const auto* localization = context().localization;
    const std::string key = "Received {0} Boosters";
    const std::vector<std::string> parameters{std::to_string(num)};
    // Without a localization service the English key itself serves as the template: a num of 2
    // reads "Received 2 Boosters".
    context().notices->Show(localization
                                      ? localization->GetLocalizedText(key, parameters)
                                      : Quillon::Common::TextFormat::Composite(key, parameters));
}

void BoosterManager::AnimationScale(Transform* rect, bool scale, float duration) {
    // Buttons out of view are left as they are, and a null rect is fine, so callers can pass the
    // result of Rect directly.
    if (!rect || !rect->gameObject().activeInHierarchy()) return;
    const float to = scale ? kArmedScale : 1.f;
    UIAnimation::ScaleX(*rect, to, duration)->Play();
    UIAnimation::ScaleY(*rect, to, duration)->Play();
}

// Searches by the type stored in each entry instead of by index; null when no entry has it.
SpritePtr BoosterManager::GetIconSprite(BoosterType type) const {
    for (const HintInfor& hint : hintInfors) {
        if (hint.boosterType == type) return hint.iconSprite;
    }
    return nullptr;
}
