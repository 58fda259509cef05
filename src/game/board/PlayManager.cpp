/*
 * Turns touches into held pieces, and the rules' outcomes into pictures, sounds and score. Each
 * frame HandleTouch takes, moves or releases one piece; a placement made by the rules is shown by
 * PresentPlacement, which hands its clear to DestroyBlock. That books RunClearing on a short
 * timer, counted in presenting_, and RunClearing ends by drawing the board afresh from the rules.
 * Rules() may be null, so its readers test it, and boardLive_ tells the debug check when pictures
 * and rules ought to agree.
 */
#include "game/board/PlayManager.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <string>

#include "common/presentation/SoundManager.h"
#include "common/presentation/Timer.h"
#include "common/services/LocalizationManager.h"
#include "game/board/BlockBoard.h"
#include "game/board/BoardContainer.h"
#include "game/board/Piece.h"
#include "game/board/PieceManager.h"
#include "game/board/SpriteManager.h"
#include "game/flow/GameManager.h"
#include "game/flow/TutorialManager.h"
#include "game/modes/BoosterManager.h"
#include "game/modes/DestroyByTime.h"
#include "game/modes/EffectManager.h"
#include "game/modes/EffectObj.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Input.h"
#include "platform/engine/Physics2D.h"
#include "platform/engine/Random.h"
#include "platform/engine/Rigidbody2D.h"
#include "platform/engine/TextMesh.h"
#include "platform/engine/ui/EventSystem.h"
#include "platform/services/Log.h"
#include "platform/services/Settings.h"

using namespace platform;
using Quillon::Common::Timer;

namespace {
constexpr float kClearingDelay = 0.02f;

void SetChildText(Transform& parent, int child, const std::string& text) {
    Transform* t = parent.GetChild(child);
    TextMesh* mesh = t ? t->gameObject().GetComponent<TextMesh>() : nullptr;
    if (mesh) mesh->SetText(text);
}
// How far a score label's widest line reaches either side of its centre, plus a little air.
float LabelHalfWidth(Transform& label) {
    // Measured from the texts as they now read, so the label needs its words before this runs.
    // Widths of 2 and 3 give 1.5 + 0.2 = 1.7.
    float half = 0;
    for (TextMesh* text : label.gameObject().GetComponentsInChildren<TextMesh>()) {
        half = std::max(half, text->Size().x / 2);
    }
    return half + 0.2f;
}

// The range of x a label of this half width may take and still be seen whole; the view's middle
// when it is too wide for the view.
std::pair<float, float> LabelSpan(float halfWidth) {
    const Camera* camera = Camera::main();
    // Without a camera the range is so wide that it limits nothing.
    if (!camera) return {-1e9f, 1e9f};
    const float left = camera->ViewportToWorldPoint({0, 0, 0}).x + halfWidth;
    const float right = camera->ViewportToWorldPoint({1, 0, 0}).x - halfWidth;
    // In a view from -5 to 5, a half width of 1.7 gives -3.3 to 3.3. A half width of 6 gives 1 and
    // -1, which cross, so both ends become 0. They must not cross, because ThrowScoreLabel passes
    // them to std::clamp, which needs low <= high.
    if (left > right) return {(left + right) / 2, (left + right) / 2};
    return {left, right};
}

// Sends a score label up from `from`, to fall away under gravity. Over a drop at the board's edge it
// starts further in, and drifts no further out than stays in view during its flight.
void ThrowScoreLabel(Rigidbody2D& label, Vector3 from) {
    const auto [low, high] = LabelSpan(LabelHalfWidth(label.transform()));
    Vector3 at = from;
    at.x = std::clamp(at.x, low, high);
    label.transform().SetPosition(at);
    label.bodyType = RigidbodyType2D::Dynamic;
    label.gravityScale = 6;
    // Speed left from before would add to the impulse and carry the label past the limits worked
    // out below.
    label.velocity = {0, 0};
    const DestroyByTime* life = label.GetComponent<DestroyByTime>();
    // Impulse divided by mass is speed, and speed times lifetime is the drift, so mass / lifetime
    // is the impulse per unit of drift. With mass 1, 2 s to live and 3 units of room on the right,
    // x stops at 1.5. The floor of 0.1 keeps a zero lifetime from dividing by zero.
    const float perUnit = label.mass / std::max(life ? life->destroyTime : 1.f, 0.1f);
    const float x =
        std::clamp(Random::Range(-2.f, 2.f), (low - at.x) * perUnit, (high - at.x) * perUnit);
    const float y = Random::Range(22.f, 23.f);
    label.AddForce({x, y}, ForceMode2D::Impulse);
}
}  // namespace

void PlayManager::PlaySound(const char* id) const {
    if (auto* s = context().sound) s->Play(id);
}
GameManager* PlayManager::Game() const { return context().game; }
const rules::Game* PlayManager::Rules() const { return context().game->RunningRules(); }
bool PlayManager::TutorialDue() const { return context().game->GetGameSetting().tutorialClassic; }

// A touch that goes down on a cell or a piece while a booster is armed is meant for the booster:
// true when it was spent on it. Any other touch area disarms it and goes on as a normal touch.
bool PlayManager::ApplyArmedBooster(Collider2D& hit) const {
    using Type = BoosterManager::BoosterType;
    BoosterManager* boosters = context().boosters;
    const Type armed = boosters->GetBoosterType();
    if (armed == Type::NONE) return false;
    GameObject& target = hit.gameObject();
    if (target.CompareTag("Block") && (armed == Type::ONE_BLOCK_DESTROY || armed == Type::UNDO)) {
        // If the effect is refused the booster is not completed, but the touch is still used up
        // and picks up nothing.
        if (boosters->ActiveEffectBooster(target.GetComponent<BlockBoard>()))
            boosters->CompleteUsedBooster();
        return true;
    }
    if (target.CompareTag("Piece") &&
        (armed == Type::ROTATE_BLOCK || armed == Type::REMOVE_BLOCK)) {
        Piece* piece = target.GetComponentInParent<Piece>();
        if (piece && boosters->ActiveEffectBooster(piece)) boosters->CompleteUsedBooster();
        return true;
    }
    // Also reached when tag and booster do not match: a piece touched with ONE_BLOCK_DESTROY armed
    // cancels the booster, and the same touch may then take the piece.
    boosters->OnEventBoosterCancel();
    return false;
}

BlockBoard* PlayManager::GetGrid(int x, int y) const {
    // Occupancy comes from the rules, not the pictures, so a cell can read as empty here while its
    // block is still on screen waiting for its clear.
    if (x < 0 || y < 0 || x >= lengthX || y >= lengthY || !currentBoard) return nullptr;
    const rules::Game* game = Rules();
    if (!game || !game->Occupied(rules::CellIndex(x, y))) return nullptr;
    return currentBoard->GetBlockByXY(x, y);
}

// Crossing lines share cells, so the quotient is rounded, not cut: a row and a column on a board
// 10 wide hold 19 cells, and 1.9 gives 2.
int PlayManager::TotalLineDestroy() const {
    const int width = currentBoard ? currentBoard->GetWidth() : 10;
    return static_cast<int>(std::nearbyint(static_cast<double>(totalBlocksDestroy_) / width));
}

void PlayManager::AddGameMode(IGameMode* gameMode) { gameModes.push_back(gameMode); }
// The list holds plain pointers, so a mode must be removed before it is destroyed. The current
// mode is forgotten too, or the next hook would call a dead object.
void PlayManager::RemoveGameMode(IGameMode* gameMode) {
    std::erase(gameModes, gameMode);
    if (currentGameMode_ == gameMode) currentGameMode_ = nullptr;
}

void PlayManager::RegisterSettings() {
    platform::Settings& settings = platform::Settings::Instance();
    settings.Register(kTouchLiftSetting, 3.0, "World units a piece held by a finger floats above it");
    settings.Register(kMouseLiftSetting, 0.0, "World units a piece held by the mouse floats above the cursor");
}

// Read again at each pick-up, so a changed setting counts from the next piece taken.
float PlayManager::LiftFor(PointerType pointer) {
    return platform::Settings::Instance().GetFloat(pointer == PointerType::Mouse ? kMouseLiftSetting
                                                                                : kTouchLiftSetting);
}

void PlayManager::Awake() {
    SetInstance();
    RegisterSettings();
}

void PlayManager::Start() {
    GameManager& gm = *context().game;
    // The callbacks hold `this`, so both tokens are kept for OnDestroy to end the subscriptions.
    setupToken_ = gm.SetupPlayGame.Subscribe([this] { SetupPlayGame(); });
    homeToken_ = gm.ReturnHome.Subscribe([this] { ReturnHome(); });
}

void PlayManager::OnDestroy() {
    // The GameManager may be destroyed first, so its instance is asked for only while it exists.
    if (GameManager::Exists()) {
        GameManager::Instance()->SetupPlayGame.Unsubscribe(setupToken_);
        GameManager::Instance()->ReturnHome.Unsubscribe(homeToken_);
    }
}

void PlayManager::SetupPlayGame() {
    isDragging_ = false;
    paused_ = false;
    canClickPiece_ = true;
    isPlayingGame_ = true;
    // Goes together with StopSchedule below: a dropped clearing never takes its count back, which
    // would leave Presenting() true, and one left running would bring the count to -1.
    presenting_ = 0;
    Timer::StopSchedule(*this);
    lengthX = lengthY = 10;
    if (GameManager* gm = Game()) gm->SetCurrentBoardSize(10);
    if (currentBoard) currentBoard->Reset();
    StartCoroutine(ResumeGame());
    currentGameMode_ = nullptr;
    const GameMode chosen = Game() ? Game()->GetGameMode() : GameMode::CLASSIC;
    // The first mode registered for the chosen kind wins. With no match currentGameMode_ stays
    // null, and the hook calls in this class test for that.
    for (IGameMode* mode : gameModes) {
        if (mode->GetGameMode() == chosen) {
            currentGameMode_ = mode;
            break;
        }
    }
    if (currentGameMode_) currentGameMode_->Setup();
}

void PlayManager::ReturnHome() {
    isPlayingGame_ = false;
    paused_ = false;
    isDragging_ = false;
    boardLive_ = false;
    presenting_ = 0;
    Timer::StopSchedule(*this);
    selectedPiece_.reset();
    if (currentGameMode_) currentGameMode_->ReturnHome();
}

Routine PlayManager::ResumeGame() {
    // The rules are read after the wait, so the board is drawn after the mode's Setup has run, and
    // boardLive_ is set only once the cells are shown.
    co_await WaitForEndOfFrame();
    const rules::Game* game = Rules();
    if (!game || !currentBoard) co_return;
    currentBoard->ShowRules(*game);
    boardLive_ = true;
}

void PlayManager::ShowRules() {
    const rules::Game* game = Rules();
    if (!game || !currentBoard) return;
    currentBoard->ShowRules(*game);
    // The tray is rebuilt before the fit test, so that the test judges the new pieces.
    context().pieces->CreateNewPieces();
    context().pieces->CheckPieceCanPlaceBoard();
    // UpdateScore takes a change, not a total: 120 shown against a score of 100 after an undo
    // passes -20.
    if (GameManager* gm = Game()) gm->UpdateScore(gm->CurrentScore() - gm->ShownScore());
    if (currentGameMode_) currentGameMode_->Setup();
    boardLive_ = true;
}

void PlayManager::Update() { HandleTouch(); }

void PlayManager::LateUpdate() {
#ifndef NDEBUG
    CheckShownBoard();
#endif
}

// The pictures are a view of the rules' board: when nothing is being shown, they agree.
void PlayManager::CheckShownBoard() {
    const rules::Game* game = Rules();
    // These are the times when a difference is expected, such as a clear still waiting for its
    // timer or blocks still falling.
    if (!boardLive_ || presenting_ > 0 || !game || !currentBoard || currentBoard->IsFalling()) return;
    const std::vector<int> wrong = currentBoard->CellsOutOfStep(*game);
    if (wrong.empty()) return;
    const int first = wrong.front();
    Log::Error("The board shows " + std::to_string(wrong.size()) + " cells out of step with the game, first " +
               std::to_string(first) + (game->Occupied(first) ? " (a block not shown)" : " (shown, but free)"));
    assert(wrong.empty() && "the board's pictures must follow the rules");
}

void PlayManager::PickUp(Piece* piece, PointerType pointer, Vector3 at) {
    if (!piece || !piece->CanSelect) return;
    selectedPiece_ = piece;
    pickedAt_ = at;
    dragged_ = false;
    PlaySound("block_selected");
    // Set first, so the lift is in place when the piece is selected and positioned.
    piece->selectLift = LiftFor(pointer);
    piece->SetSelected(true);
    piece->SetSelectPosition(piece->transform().position());
}

void PlayManager::MoveHeld(Vector3 at) {
    Piece* piece = selectedPiece_.get();
    if (!piece) return;
    // Nothing here turns dragged_ off again, so a piece moved 0.5 units away and brought back to
    // 0.1 still counts as dragged. A move of exactly 0.3 does not.
    if (Vector3::Distance(at, pickedAt_) > kDragThreshold) dragged_ = true;
    piece->transform().SetPosition(at);
    piece->SetSelectPosition(at);
}

void PlayManager::ReleaseHeld() {
    Piece* piece = selectedPiece_.get();
    if (!piece) return;
    // Cleared before SetSelected, so whatever that call sets off already finds no piece held.
    selectedPiece_.reset();
    piece->SetSelected(false, dragged_);
}

void PlayManager::HandleTouch() {
    if (Input::touchCount() == 0) return;
    const Touch touch = Input::GetTouch(0);
    Camera* camera = Camera::main();
    if (!camera) return;
    Vector3 world = camera->ScreenToWorldPoint({touch.position.x, touch.position.y, 0});
    world.z = 0;
    // The mask 1 << 0 limits the test to colliders on physics layer 0.
    Collider2D* hit = Physics2D::OverlapPoint(world.xy(), 1 << 0);
    if (!canClickPiece_) return;
    const bool began = touch.phase == TouchPhase::Began;
    const bool ended = touch.phase == TouchPhase::Ended || touch.phase == TouchPhase::Canceled;
    // A touch that began on a popup or a button belongs to the interface, not to the board.
    if (began) {
        auto* events = UI::EventSystem::current();
        touchOnUi_ = events && events->IsPointerOverGameObject();
    }
    // The flag lasts until the touch ends, so a finger that slides off a popup cannot take a piece
    // on its way.
    if (touchOnUi_) {
        if (ended) touchOnUi_ = false;
        return;
    }
    auto pieceOf = [](Collider2D* c) -> Piece* {
        if (!c || !c->gameObject().CompareTag("Piece")) return nullptr;
        return c->gameObject().GetComponentInParent<Piece>();
    };
    // Returns before isDragging_ is set, so the rest of a touch spent on a booster moves nothing.
    if (began && hit && ApplyArmedBooster(*hit)) return;
    // A touch that begins on a piece takes it, and so does a finger sliding onto one.
    if (began) isDragging_ = true;
    // In the frame that takes the piece, MoveHeld gets the same point, so the distance is 0 and a
    // plain click is no drag.
    if (isDragging_ && !selectedPiece_) PickUp(pieceOf(hit), touch.type, world);
    if (isDragging_) MoveHeld(world);
    if (ended) {
        // MoveHeld has just applied the last point, so the piece is let go where the touch ended.
        // A cancelled touch releases it in the same way.
        ReleaseHeld();
        isDragging_ = false;
    }
}

void PlayManager::PresentPlacement(const rules::Outcome& outcome, Piece& piece) {
    GameManager* gm = Game();
    // The blocks land in the piece's colour at once; the lines they complete go 0.02 s later.
    if (currentBoard) {
        rules::ForEachCell(outcome.placed, [&](int cell) { currentBoard->ShowCell(cell, outcome.placedPiece); });
    }
    if (gm) gm->UpdateScore(outcome.placedPoints);
    context().pieces->PlacePieceSuccess(&piece, outcome);
    DestroyBlock(outcome, false, true);
    // Read while the piece still exists: ShowScore throws its label from here when the delayed
    // clearing runs, after DestroyPiece.
    lastPiecePosition_ = piece.transform().position();
    context().boosters->EnableButtonUndo();
    piece.DestroyPiece();
}

void PlayManager::DestroyBlock(const rules::Outcome& outcome, bool secondChance, bool updateAction) {
    // A count rather than a flag, since a second clearing may be booked before the first has run;
    // each takes back its own one.
    ++presenting_;
    // The outcome is captured by copy, because the caller's object may be gone when the timer
    // fires.
    Timer::Schedule(*this, kClearingDelay, [this, outcome, secondChance, updateAction] {
        --presenting_;
        RunClearing(outcome, secondChance, updateAction);
    });
}

void PlayManager::RunClearing(const rules::Outcome& outcome, bool secondChance, bool updateAction) {
    const rules::Bits cells = secondChance ? outcome.rescued : outcome.clear.cells;
    // Set before ShowScore, which picks its praise through TotalLineDestroy.
    totalBlocksDestroy_ = rules::Count(cells);
    int count = 0;
    rules::ForEachCell(cells, [&](int index) {
        BlockBoard* cell = currentBoard ? currentBoard->CellAt(index) : nullptr;
        // A cell whose object is inactive is neither animated nor counted, so count can be lower
        // than totalBlocksDestroy_. The points follow count, the praise follows the total.
        if (!cell || !cell->gameObject().activeInHierarchy()) return;
        ++count;
        EffectManager::BurstAt(*cell);
        cell->DestroyAnimation(true);
    });
    if (cells) {
        if (updateAction && currentGameMode_) currentGameMode_->ActionDestroyBlock(outcome);
        if (!secondChance) ShowScore(count);
        context().pieces->CheckPieceCanPlaceBoard();
        PlaySound("destroy_square");
    }
    // Runs even when no cell was cleared, so a placement without a full line also finishes the
    // tutorial step.
    if (TutorialDue() && !secondChance) {
        context().pieces->DestroyPiecesInGame();
        TutorialManager* tutorial = context().tutorial;
        tutorial->FinishTutorialStep();
        Timer::Schedule(*tutorial, 0.5f, [tutorial] { tutorial->ActiveTutorialClassic(); });
    }
    // Called on each pass, a second chance included, unlike ActionDestroyBlock, which needs
    // cleared cells and updateAction.
    if (currentGameMode_) currentGameMode_->ActionPlacePiece(outcome);
    // Comes last, so the pictures match the rules again after the animations and the mode's hooks.
    if (const rules::Game* game = Rules(); game && currentBoard) currentBoard->ShowRules(*game);
}

void PlayManager::ShowScore(int count) {
    Rigidbody2D* label = context().effects->RegisterScoreTextEffect();
    // One line gives 0, two give 1, three or more give 2. Less than a line gives -1, which is
    // logged and leaves the praise empty, while the points still count.
    const int k = std::min(2, TotalLineDestroy() - 1);
    static const char* kPraise[] = {"Good!", "Great!", "Excellent!"};
    static const char* kSound[] = {"good", "great", "ex"};
    const char* praise = nullptr;
    if (k >= 0 && k <= 2) {
        praise = kPraise[k];
        PlaySound(kSound[k]);
    } else {
        Log::Error("Invalid TotalLineDestroy " + std::to_string(TotalLineDestroy()));
    }
    if (label) {
        std::string praiseText;
        if (praise) {
            praiseText = context().localization->GetLocalizedText(praise);
        }
        // Both texts go in before ThrowScoreLabel, which measures them to keep the label in view.
        SetChildText(label->transform(), 0, std::to_string(count).insert(0, "+"));
        SetChildText(label->transform(), 1, praiseText);
        ThrowScoreLabel(*label, lastPiecePosition_);
    }
    // Outside the label's test, so the points are added even when there is no label to throw.
    if (GameManager* gm = Game()) gm->UpdateScore(count);
}

void PlayManager::DestroyOneBlock(BlockBoard* cell) {
    // A cell that shows no block gives no point, effect or sound.
    if (!cell || !cell->BlockShown()) return;
    EffectManager::BurstAt(*cell);
    cell->DestroyAnimation(false);
    if (GameManager* gm = Game()) gm->UpdateScore(gm->SCORE_DESTROY_ONE_BLOCK);
    PlaySound("destroy_square");
}

void PlayManager::DestroyBlocksFall(const rules::Outcome& fall) {
    // Rows completed by a fall score as usual, but with updateAction false the mode's
    // ActionDestroyBlock is not called.
    DestroyBlock(fall, false, false);
    // Blocks that fell leave room where there was none, whether or not a row cleared.
    if (!fall.clear.any()) {
        context().pieces->CheckPieceCanPlaceBoard();
    }
}

void PlayManager::DestroyBlockSecondChance() {
    // Touches are allowed again at once, while the game counts as running only after 0.4 s.
    Timer::Schedule(*this, 0.4f, [this] { isPlayingGame_ = true; });
    canClickPiece_ = true;
    GameManager* gm = Game();
    if (gm) gm->EnableButtons(true);
    context().pieces->EndGameOverSequence();
    // The rules take the rescued cells first; the pictures follow through DestroyBlock, which
    // reads them from outcome.rescued.
    const rules::Outcome outcome = gm ? gm->Execute(rules::Rescue{}) : rules::Outcome{};
    DestroyBlock(outcome, true, false);
    // With nothing to clear the clearing pass would not test the tray again, and greyed pieces
    // would leave the player stuck.
    if (!outcome.rescued) {
        context().pieces->CheckPieceCanPlaceBoard();
    }
    if (currentBoard) currentBoard->RestoreBlockImages(context().sprites->Normal());
    if (currentGameMode_) currentGameMode_->Reset();
}

bool PlayManager::CanUndo() const {
    if (TutorialDue()) return false;
    const rules::Game* game = Rules();
    return game && game->CanUndo();
}

void PlayManager::Undo() {
    if (!CanUndo() || !currentBoard) return;
    GameManager* gm = Game();
    // The rules step back first, then ShowRules redraws everything from them. If the step was not
    // applied, the screen is left alone.
    if (!gm || !gm->Execute(rules::Undo{}).applied) return;
    ShowRules();
}

void PlayManager::ClearData() {
    // The finished game's board stays on screen under the popup until the next game is set up.
    boardLive_ = false;
    if (currentGameMode_) currentGameMode_->Reset();
}
