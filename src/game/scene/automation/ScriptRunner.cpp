/*
 * Drives the game from script lines by turning them into queued actions that run between frames.
 * BeforeFrame runs actions from the front of the queue; once the queue is empty it reads the next
 * line, and Execute checks that line and queues its actions. An action that returns false stays in
 * front and is called again before the next frame, which is how waits work. Actions queued from
 * inside a running one go ahead of those already waiting, so a step such as a placement can plan
 * its moves from the board as it is at that moment. Fail ends the script from anywhere by setting
 * the status and emptying the queue.
 */
#include "game/scene/automation/ScriptRunner.h"

#include <cctype>
#include <cmath>
#include <fstream>
#include <iostream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "common/framework/PopupManager.h"
#include "common/framework/ScreenManager.h"
#include "common/services/LanguageInfo.h"
#include "common/services/LocalizationManager.h"
#include "game/board/BlockBoard.h"
#include "game/board/BlockObj.h"
#include "game/board/BoardContainer.h"
#include "game/board/Piece.h"
#include "game/board/PieceManager.h"
#include "game/board/PlayManager.h"
#include "game/flow/GameManager.h"
#include "game/menus/MenuScreen.h"
#include "game/scene/GameScene.h"
#include "game/scene/automation/ReplayFile.h"
#include "game/scene/automation/StateDump.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Input.h"
#include "platform/engine/Screen.h"
#include "platform/engine/Time.h"
#include "platform/engine/Tweens.h"
#include "platform/engine/World.h"
#include "platform/engine/ui/ElementLocator.h"
#include "platform/services/Json.h"
#include "sdk/manager/SdkCanvas.h"
#include "sdk/manager/SdkManager.h"

using namespace platform;
using json = nlohmann::ordered_json;

namespace {
// QueuePointer takes these as a plain int, as the enum is local to this file.
enum PointerKind { kDown, kMove, kUp };

std::vector<std::string> Words(const std::string& line) {
    std::istringstream in(line);
    std::vector<std::string> out;
    for (std::string w; in >> w;) out.push_back(w);
    return out;
}

// Finite numbers only: "nan" and "inf" read as floats too, and neither a wait nor a position
// can be one (a wait would never end; a replay cannot hold the position).
bool ToFloat(const std::string& s, float& out) {
    try {
        size_t used = 0;
        // stof stops at the first character it cannot use, so "1.5x" reads 3 of 4 characters and
        // is refused. Text without a number, or one too large, throws and ends as false.
        out = std::stof(s, &used);
        return used == s.size() && std::isfinite(out);
    } catch (...) {
        return false;
    }
}

bool ToInt(const std::string& s, int& out) {
    try {
        size_t used = 0;
        out = std::stoi(s, &used);
        // "3.5" is refused here: stoi stops at the dot with one character used.
        return used == s.size();
    } catch (...) {
        return false;
    }
}

bool ParseMode(const std::string& s, GameMode& mode) {
    if (s == "classic" || s == "CLASSIC" || s == "0")
        mode = GameMode::CLASSIC;
    else if (s == "timed" || s == "TIMED" || s == "1")
        mode = GameMode::TIMED;
    else if (s == "bomb" || s == "BOMB" || s == "2")
        mode = GameMode::BOMB;
    else
        return false;
    return true;
}

// Without a main camera the world's x and y are used as screen coordinates unchanged.
Vector2 WorldToScreen(Vector3 world) {
    Camera* camera = Camera::main();
    return camera ? camera->WorldToScreenPoint(world).xy() : world.xy();
}
}  // namespace

ScriptRunner::ScriptRunner(GameScene& scene, std::function<bool(const std::string&)> screenshot)
    : scene_(scene), screenshot_(std::move(screenshot)), out_(&std::cout) {}

ScriptRunner::~ScriptRunner() = default;

void ScriptRunner::SetSource(std::function<bool(std::string&)> nextLine) {
    nextLine_ = std::move(nextLine);
}

// Replaces whatever source was set before. The lines are served through nextLine_, as those of
// SetSource are; the function holds `this`, so the runner must not move afterwards.
void ScriptRunner::LoadText(const std::string& script) {
    std::istringstream in(script);
    pending_.clear();
    for (std::string line; std::getline(in, line);) pending_.push_back(line);
    pendingIndex_ = 0;
    nextLine_ = [this](std::string& line) {
        if (pendingIndex_ >= pending_.size()) return false;
        line = pending_[pendingIndex_++];
        return true;
    };
}

int ScriptRunner::exitCode() const {
    return code_;
}

// Code 1 means an expectation did not hold, other codes that the script could not be carried out.
// lineNumber_ is right even for an action that runs many frames later, since no line is read while
// actions are left. Clearing the queue does not destroy the running action: BeforeFrame has moved
// it out.
void ScriptRunner::Fail(int code, const std::string& text) {
    code_ = code;
    status_ = code == 1 ? Status::Failed : Status::Error;
    message_ = "line " + std::to_string(lineNumber_) + ": " + text;
    actions_.clear();
}

// Scripts count y from the top, the engine from the bottom: at a height of 960, y 100 becomes 860.
Vector2 ScriptRunner::WindowToScreen(float x, float y) const {
    return {x, Screen::height() - y};
}

// Returns true while the script has more to do. One call can get through several lines and
// actions; it gives way to the frame when an action is not done yet.
bool ScriptRunner::BeforeFrame() {
    // The first frames start the managers (as the app's first frames would before a player acts).
    if (Time::frameCount() < 2) return true;
    while (status_ == Status::Running) {
        if (!actions_.empty()) {
            // Steps queued by an action that then returned false are dropped here, so an action
            // that plans steps has to return true.
            inserts_.clear();
            // Taken out of the queue before the call, because the action may queue more or call
            // Fail, and both change actions_.
            Action current = std::move(actions_.front());
            actions_.pop_front();
            running_ = true;
            const bool done = current();
            running_ = false;
            if (!done) {
                // An action that has just failed also returns false, but must not go back into the
                // queue Fail has emptied.
                if (status_ == Status::Running) actions_.push_front(std::move(current));  // busy
                return status_ == Status::Running;
            }
            // What the finished action planned runs next, before what was queued after it.
            actions_.insert(actions_.begin(), inserts_.begin(), inserts_.end());
            inserts_.clear();
            continue;
        }
        std::string line;
        // A runner without a source finishes at once, just as one whose source has run dry.
        if (!nextLine_ || !nextLine_(line)) {
            status_ = Status::Finished;
            break;
        }
        ++lineNumber_;
        // Execute returns false after a Fail, so the status is no longer Running here; a blank
        // line returns true and the next one is read in the same call.
        if (!Execute(line)) break;
    }
    return status_ == Status::Running;
}

void ScriptRunner::QueueWaitFrames(int frames) {
    // The count is shared, so it lives on between calls and in copies of the action. With 1 the
    // first call returns false and the second true, one frame later; with 0 the action is done at
    // once.
    auto left = std::make_shared<int>(frames);
    Queue([left] { return (*left)-- <= 0; });
}

void ScriptRunner::Queue(Action action) {
    // Inside a running action, new steps are its plan and go first.
    if (running_)
        inserts_.push_back(std::move(action));
    else
        actions_.push_back(std::move(action));
}

void ScriptRunner::QueueWaitSeconds(double seconds) {
    // -1 stands for not begun: the end time is set on the first call, so the wait starts when the
    // steps before it are done and not when it was queued.
    auto until = std::make_shared<double>(-1);
    Queue([until, seconds] {
        if (*until < 0) *until = Time::timeAsDouble() + seconds;
        // The small margin keeps rounding in the summed frame steps from costing one frame more.
        return Time::timeAsDouble() + 1e-9 >= *until;
    });
}

// Gives nothing when the field holds the expected value, otherwise the text for the failure
// message. `actual` points into `dump`, which therefore has to stay alive to the end.
std::optional<std::string> ScriptRunner::Mismatch(const std::string& path,
                                                  const std::string& value) const {
    const json dump = StateDump::Capture(scene_);
    const json* actual = StateDump::Find(dump, path);
    // The value is read as JSON first: 5 is a number and true a boolean, while a bare word that
    // does not parse is compared as a string. To expect the string 5, the script has to write it
    // in quotes.
    const json expected = Json::ParseOrdered(value, kMaxLineBytes).value_or(json(value));
    if (!actual) return path + ": no such field";
    // The compact writer replaces bytes that are not UTF-8, where dump() throws.
    if (*actual != expected)
        return path + " = " + Json::Dump(expected) + ", got " + Json::Dump(*actual);
    return std::nullopt;
}

void ScriptRunner::QueueAwait(const std::string& path, const std::string& value) {
    // The limit counts frames too: game time stands still while the game is frozen.
    auto until = std::make_shared<double>(-1);
    auto frames = std::make_shared<int>(0);
    Queue([this, path, value, until, frames] {
        if (*until < 0) *until = Time::timeAsDouble() + kMaxAwaitSeconds;
        // The field is looked at before the limits, so a value that arrives on the last allowed
        // frame still counts.
        const auto mismatch = Mismatch(path, value);
        if (!mismatch) return true;
        if (Time::timeAsDouble() >= *until || ++*frames > kMaxWaitFrames) {
            Fail(1,
                 "await " + *mismatch + " after " + std::to_string(int(kMaxAwaitSeconds)) + " s");
        }
        return false;
    });
}

void ScriptRunner::QueuePointer(int kind, Vector2 screen) {
    // The pointer's kind is fixed when the step is queued; the event itself goes out when its turn
    // comes.
    Queue([kind, screen, type = pointer_] {
        if (kind == kDown) Input::QueuePointerDown(screen, type);
        else if (kind == kMove) Input::QueuePointerMove(screen, type);
        else Input::QueuePointerUp(screen, type);
        return true;
    });
    // Gives the event a frame of its own, so that a press and the move or release after it are not
    // handled together.
    QueueWaitFrames(1);
}

// Press and release go into the same frame, with Shift held around both when asked; the wait then
// keeps the next key out of that frame.
void ScriptRunner::QueueKeyPress(KeyCode key, bool shifted) {
    Queue([key, shifted] {
        if (shifted) Input::QueueKey(KeyCode::Shift, true);
        Input::QueueKey(key, true);
        Input::QueueKey(key, false);
        if (shifted) Input::QueueKey(KeyCode::Shift, false);
        return true;
    });
    QueueWaitFrames(1);
}

// Plans a drag that brings the piece in `slot` over the cell at row and col. The slot must be 0 to
// 2 and the cell on the board: callers see to that, as nothing here checks the range.
void ScriptRunner::QueuePlace(int slot, int row, int col, bool release, bool testedAfter) {
    // Planned when the piece is taken, from the board and the tray as they are then.
    Queue([this, slot, row, col, release, testedAfter] {
        PieceManager* dealer = scene_.pieceManager.get();
        BoardContainer* board = scene_.board.get();
        Piece* piece =
            dealer ? dealer->GetPiecesInGame()[static_cast<size_t>(slot)].get() : nullptr;
        if (!piece || !board) {
            Fail(2, "slot " + std::to_string(slot) + " holds no piece");
            return false;
        }
        const Vector3 cell = board->GetBlockByXY(row, col)->transform().position();
        const float rot = piece->transform().rotationZ() * Mathf::Deg2Rad;
        const float cs = std::cos(rot), sn = std::sin(rot);
        const Vector3 o = piece->nearestBlockOffset;
        // nearestBlockOffset is turned by the piece's own rotation before it is added to the cell:
        // at 90 degrees the cosine is 0 and the sine 1, so (1, 0) becomes (0, 1). The sum is where
        // the piece's origin has to stand.
        const Vector3 origin = cell + Vector3{cs * o.x - sn * o.y, sn * o.x + cs * o.y, 0};
        const Vector3 pressWorld = piece->transform().position();
        const Vector2 press = WorldToScreen(pressWorld);
        // The held piece floats above the pointer by the lift of the pointer's kind.
        const Vector3 fingerWorld = origin - Vector3{0, PlayManager::LiftFor(pointer_), 0};
        const Vector2 finger = WorldToScreen(fingerWorld);
        QueuePointer(kDown, press);
        // A drop needs a drag: when the lift alone brings the piece there, the pointer first
        // moves up past the threshold, as a player's would.
        Vector2 from = press;
        if (Vector3::Distance(pressWorld, fingerWorld) < 2 * PlayManager::kDragThreshold) {
            from = WorldToScreen(pressWorld + Vector3{0, 2 * PlayManager::kDragThreshold, 0});
            QueuePointer(kMove, from);
        }
        // Six equal moves, one per frame: from x 0 to x 60 they stop at 10, 20 and so on, and the
        // last one is at the target, where the release follows.
        for (int i = 1; i <= 6; ++i) QueuePointer(kMove, from + (finger - from) * (i / 6.f));
        // Passed as a Ref because the wait spans frames in which the piece may go away; QueueGrown
        // then takes it as done.
        QueueGrown(Ref<Piece>(piece));
        if (!release) return true;  // held over the board, as for a picture of its preview
        QueuePointer(kUp, finger);
        QueueSettled(testedAfter);
        return true;
    });
}

void ScriptRunner::QueueGrown(Ref<Piece> piece) {
    // The held piece grows to board size; the frame after, its preview stands where it will land.
    auto frames = std::make_shared<int>(0);
    Queue([piece, frames] {
        // The frame count is the way out when the tween goes on too long: past kSettleFrames the
        // script carries on without failing.
        return !piece || !Tweens::IsTweening(&piece->transform()) || ++*frames > kSettleFrames;
    });
    QueueWaitFrames(1);
}

void ScriptRunner::QueueSettled(bool tested) {
    // The drop's clear has been shown (and, when asked, the tray tested again).
    auto frames = std::make_shared<int>(0);
    Queue([this, frames, tested] {
        const PlayManager* play = scene_.playManager.get();
        const PieceManager* dealer = scene_.pieceManager.get();
        // A manager that does not exist counts as idle. `tested` adds the wait for the tray's fit
        // test, which a caller can leave out when its next step does not depend on it.
        const bool busy =
            (play && play->Presenting()) || (tested && dealer && dealer->FitTestRunning());
        return !busy || ++*frames > kSettleFrames;
    });
}

void ScriptRunner::QueueAutoplay() { QueueSteps(autoplayLeft_, [this] { return PlanAutoplayStep(); }); }

void ScriptRunner::QueueKeyplay() { QueueSteps(keyplayLeft_, [this] { return PlanKeyplayStep(); }); }

// Repeats `plan` up to `left` times. What the plan queues comes before the next round, so one move
// is finished before the next is planned. With 2, the first round leaves 1, the second 0, and a
// third call finds nothing left. `left` is held by reference, so it has to be a member that
// outlives the queue. A plan that returns false ends the rounds quietly, without failing the
// script.
void ScriptRunner::QueueSteps(int& left, std::function<bool()> plan) {
    Queue([this, &left, plan] {
        if (left <= 0) return true;
        --left;
        if (plan()) QueueSteps(left, plan);
        return true;
    });
}

// Plans one move with the keyboard. It returns false, which ends the keyplay, when there is no
// running game, the game is ending, a popup is open or no piece fits.
bool ScriptRunner::PlanKeyplayStep() {
    PieceManager* dealer = scene_.pieceManager.get();
    const rules::Game* game = scene_.gameManager ? scene_.gameManager->RunningRules() : nullptr;
    if (!dealer || !game || dealer->IsGameOverRunning()) return false;
    if (Quillon::Common::PopupManager::Exists() && Quillon::Common::PopupManager::Instance()->ActivePopupCount() > 0) {
        return false;
    }
    // The placement that clears the most cells; the keyboard starts at the slot's first fit.
    int bestSlot = -1, bestGain = -1;
    rules::Placement start, target;
    for (int slot = 0; slot < 3; ++slot) {
        std::vector<rules::Placement> found;
        if (game->FitCount(slot, rules::kCellCount, &found) < 1) continue;
        for (const rules::Placement& p : found) {
            const int gain = rules::Count(game->Preview(slot, p.row, p.col).lineCells);
            if (gain > bestGain) {
                bestSlot = slot;
                bestGain = gain;
                start = found.front();
                target = p;
            }
        }
    }
    if (bestSlot < 0) return false;
    // Counts on the digit keys having consecutive codes: slot 2 gives Digit1 + 2, the key for 3.
    QueueKeyPress(static_cast<KeyCode>(static_cast<int>(KeyCode::Digit1) + bestSlot), false);
    // One press for each row between the two: from row 2 to row 5 that is three times Up, and none
    // when they are equal. Up raises the row number; columns work the same way with Right and
    // Left.
    for (int r = start.row; r != target.row; r += target.row > r ? 1 : -1) {
        QueueKeyPress(target.row > r ? KeyCode::Up : KeyCode::Down, false);
    }
    for (int c = start.col; c != target.col; c += target.col > c ? 1 : -1) {
        QueueKeyPress(target.col > c ? KeyCode::Right : KeyCode::Left, false);
    }
    QueueKeyPress(KeyCode::Return, false);
    QueueSettled(true);
    return true;
}

// Takes the first slot whose piece fits rather than looking for the best move. False, for a game
// that has stopped or a tray where nothing fits, ends the autoplay without an error.
bool ScriptRunner::PlanAutoplayStep() {
    PieceManager* dealer = scene_.pieceManager.get();
    if (!dealer || dealer->IsGameOverRunning()) return false;
    // A rescue or the game-over popup takes the touches: the game has stopped for now.
    if (Quillon::Common::PopupManager::Exists() &&
        Quillon::Common::PopupManager::Instance()->ActivePopupCount() > 0) {
        return false;
    }
    for (size_t slot = 0; slot < 3; ++slot) {
        Piece* piece = dealer->GetPiecesInGame()[slot].get();
        if (!piece) continue;
        // The dealer's last fit test may be older than the tray (a fresh deal is not tested).
        if (!piece->CheckPieceCanPlaceBoard(2)) continue;
        // A placement is used only when it has one board block for each block of the piece.
        if (piece->placementCheckBlocks[0].size() != piece->blockObjs.size()) continue;
        BlockBoard* anchor = piece->placementCheckBlocks[0][0].get();
        if (!anchor) continue;
        // The next move is planned from the rules, so it need not wait for the tray's greying.
        QueuePlace(static_cast<int>(slot), anchor->x, anchor->y, true, false);
        return true;
    }
    return false;
}

bool ScriptRunner::ShowPopup(const std::string& id) {
    using Quillon::Common::PopupManager;
    // The popup manager is asked first, so an id known to both opens its popup and not the SDK's
    // dialog.
    if (PopupManager::Exists() && PopupManager::Instance()->GetPopupById(id)) {
        PopupManager::Instance()->Show(id);
        return true;
    }
    Quillon::Sdk::SdkManager* sdk = Quillon::Sdk::SdkManager::Instance();
    if (!sdk || !sdk->sdkCanvas) return false;
    for (const auto& [name, dialog] : sdk->sdkCanvas->NamedDialogs()) {
        if (name != id) continue;
        // Those the manager fills before it opens them go through it.
        if (name == "more_games")
            sdk->ShowMoreGamesPopup();
        else if (name == "promotion")
            sdk->ShowPromotionPopup();
        else if (name == "exit_game")
            sdk->ExitGame();
        else
            dialog->Show();
        // Reports that the name was found, not that the dialog is now on screen.
        return true;
    }
    return false;
}

bool ScriptRunner::SwitchLanguage(const std::string& name) {
    using Quillon::Common::LocalizationManager;
    LocalizationManager* localization = LocalizationManager::Instance();
    const std::optional<Quillon::Common::LanguageInfo> info =
        Quillon::Common::LanguageInfo::FromName(name);
    if (!localization || !info) return false;
    // A name LanguageInfo knows is not enough: the language must also be among the supported ones,
    // or the script fails instead of switching.
    for (const auto& supported : localization->supportedLanguages()) {
        if (supported.language != info->language) continue;
        localization->SwitchToLanguage(info->language);
        return true;
    }
    return false;
}

// A comment runs from a '#' that starts a word (outside quotes) to the end of the line, so that
// board rows such as "..#.." can be written in expectations.
std::string StripComment(const std::string& raw) {
    bool quoted = false;
    for (size_t i = 0; i < raw.size(); ++i) {
        if (raw[i] == '"') quoted = !quoted;
        // In `expect a "# b" # c` the first '#' stands inside quotes and stays, and the line is
        // cut at the second. The test of i comes before raw[i - 1] is read, and the cast keeps
        // bytes above 127 from reaching isspace as negative values.
        if (raw[i] == '#' && !quoted &&
            (i == 0 || std::isspace(static_cast<unsigned char>(raw[i - 1])))) {
            return raw.substr(0, i);
        }
    }
    return raw;
}

// Checks the arguments as the line is read and leaves the effects to queued actions, so a bad line
// fails before any of it has run. It returns false only after a Fail.
bool ScriptRunner::Execute(const std::string& raw) {
    if (raw.size() > kMaxLineBytes) {
        Fail(2, "the line is longer than " + std::to_string(kMaxLineBytes) + " bytes");
        return false;
    }
    const std::string line = StripComment(raw);
    const std::vector<std::string> w = Words(line);
    if (w.empty()) return true;
    const std::string& cmd = w[0];
    auto argc = [&](size_t n) {
        // The subtraction cannot wrap: an empty line has already returned.
        if (w.size() - 1 == n) return true;
        Fail(2, cmd + " takes " + std::to_string(n) + " argument(s)");
        return false;
    };
    GameManager* gm = scene_.gameManager.get();
    if (cmd == "start") {
        GameMode mode = GameMode::CLASSIC;
        if (!argc(1)) return false;
        // "daily" is no GameMode, so it has to be caught before ParseMode would refuse it.
        const bool daily = w[1] == "daily";
        if (!daily && !ParseMode(w[1], mode)) {
            Fail(2, "unknown mode " + w[1]);
            return false;
        }
        Queue([gm, mode, daily] {
            // As a player would: back on the home screen, the mode chosen as the mode selection
            // does, then the play button.
            auto* screens = Quillon::Common::ScreenManager::Exists()
                                ? Quillon::Common::ScreenManager::Instance()
                                : nullptr;
            auto* menu =
                screens ? dynamic_cast<MenuScreen*>(screens->GetScreenById("menu")) : nullptr;
            if (menu && screens->CurrentScreenId() != "menu") screens->Home();
            if (daily) {
                gm->SetDailyChallenge();
            } else {
                gm->SetGameMode(mode);
            }
            // Without a menu screen there is no play button to go through, and the game is started
            // directly.
            if (menu) menu->OnEventPlay();
            else gm->PlayGame();
            return true;
        });
        // The home screen's fade (0.25 s) still takes touches, and the board measures the piece
        // scale 0.04 s after set-up: a player's first touch comes later than both.
        QueueWaitSeconds(0.3);
    } else if (cmd == "wait") {
        float s;
        if (!argc(1)) return false;
        if (!ToFloat(w[1], s) || s < 0 || s > kMaxWaitSeconds) {
            Fail(2, "bad seconds " + w[1] + " (0 to " + std::to_string(int(kMaxWaitSeconds)) + ")");
            return false;
        }
        QueueWaitSeconds(s);
    } else if (cmd == "frames") {
        int n;
        if (!argc(1)) return false;
        if (!ToInt(w[1], n) || n < 0 || n > kMaxWaitFrames) {
            Fail(2, "bad frame count " + w[1] + " (0 to " + std::to_string(kMaxWaitFrames) + ")");
            return false;
        }
        QueueWaitFrames(n);
    } else if (cmd == "up" && w.size() == 1) {
        // Releases where the pointer is (after a hold).
        Queue([type = pointer_] {
            Input::QueuePointerUp(Input::mousePosition(), type);
            return true;
        });
        QueueWaitFrames(1);
    } else if (cmd == "down" || cmd == "move" || cmd == "up" || cmd == "tap") {
        float x, y;
        if (!argc(2)) return false;
        if (!ToFloat(w[1], x) || !ToFloat(w[2], y)) {
            Fail(2, "bad position");
            return false;
        }
        const Vector2 p = WindowToScreen(x, y);
        // A tap is a press and a release at the same point, each in its own frame.
        if (cmd == "down" || cmd == "tap") QueuePointer(kDown, p);
        if (cmd == "move") QueuePointer(kMove, p);
        if (cmd == "up" || cmd == "tap") QueuePointer(kUp, p);
    } else if (cmd == "pointer") {
        if (!argc(1)) return false;
        if (w[1] != "touch" && w[1] != "mouse") {
            Fail(2, "pointer takes touch or mouse");
            return false;
        }
        // Set at once instead of queued, which keeps the order right because a line is read only
        // when the queue is empty. It holds for later lines, and also picks the lift QueuePlace
        // allows for.
        pointer_ = w[1] == "mouse" ? PointerType::Mouse : PointerType::Touch;
    } else if (cmd == "click") {
        if (!argc(1)) return false;
        const std::string name = w[1];
        // The element is looked up when the action runs, once the lines before have had their
        // effect. Both events use the place found then, even if the press makes the element move.
        Queue([this, name] {
            auto where = UI::LocateElement(*World::Current(), name);
            if (!where) {
                Fail(2, "no element named " + name);
                return false;
            }
            QueuePointer(kDown, where->screenCenter);
            QueuePointer(kUp, where->screenCenter);
            return true;
        });
    } else if (cmd == "place" || cmd == "hold") {
        int slot, row, col;
        if (!argc(3)) return false;
        if (!ToInt(w[1], slot) || !ToInt(w[2], row) || !ToInt(w[3], col) || slot < 0 || slot > 2 ||
            row < 0 || row > 9 || col < 0 || col > 9) {
            Fail(2, "place takes a slot 0-2, a row and a column 0-9");
            return false;
        }
        // `hold` is the same drag without the release; a later `up` without coordinates lets the
        // piece go.
        QueuePlace(slot, row, col, cmd == "place", true);
    } else if (cmd == "autoplay") {
        int n;
        if (!argc(1)) return false;
        if (!ToInt(w[1], n) || n < 0) {
            Fail(2, "bad count " + w[1]);
            return false;
        }
        autoplayLeft_ = n;
        QueueAutoplay();
    } else if (cmd == "keyplay") {
        int n;
        if (!argc(1)) return false;
        if (!ToInt(w[1], n) || n < 0) {
            Fail(2, "bad count " + w[1]);
            return false;
        }
        keyplayLeft_ = n;
        QueueKeyplay();
    } else if (cmd == "back") {
        if (!argc(0)) return false;
        QueueKeyPress(KeyCode::Escape, false);
    } else if (cmd == "key") {
        if (w.size() < 2) {
            Fail(2, "key takes one or more key names");
            return false;
        }
        for (size_t i = 1; i < w.size(); ++i) {
            // "Shift+Tab": Shift is held over the key's press.
            const bool shifted = w[i].rfind("Shift+", 0) == 0 && w[i].size() > 6;
            const std::optional<KeyCode> key = ReplayFile::KeyByName(shifted ? w[i].substr(6) : w[i]);
            if (!key || *key == KeyCode::None) {
                // Keys named earlier on the line are already queued, but Fail empties the queue,
                // so none of them is pressed.
                Fail(2, "unknown key " + w[i]);
                return false;
            }
            QueueKeyPress(*key, shifted);
        }
    } else if (cmd == "pause" || cmd == "resume") {
        if (!argc(0)) return false;
        const bool paused = cmd == "pause";
        Queue([paused] {
            World::Current()->PauseApplication(paused);
            return true;
        });
    } else if (cmd == "dump") {
        const std::string file = w.size() > 1 ? w[1] : std::string();
        Queue([this, file] {
            const std::string text = StateDump::Capture(scene_).dump();
            if (file.empty()) {
                *out_ << text << std::endl;
            } else {
                std::ofstream f(file);
                f << text << '\n';
                if (!f) Fail(2, "cannot write " + file);
            }
            // Gives true unless Fail has just changed the status; the other actions that end this
            // way work the same.
            return status_ == Status::Running;
        });
    } else if (cmd == "expect" || cmd == "await") {
        if (w.size() < 3) {
            Fail(2, cmd + " takes a path and a value");
            return false;
        }
        const std::string path = w[1];
        // The value is the rest of the line after the path (it may hold spaces).
        const size_t pathAt = line.find(w[1], line.find(cmd) + cmd.size());
        std::string value = line.substr(pathAt + w[1].size());
        // At least three words are on the line, so both searches find a character. Spaces inside
        // the value stay, and a '\r' at the end goes.
        value.erase(0, value.find_first_not_of(" \t"));
        value.erase(value.find_last_not_of(" \t\r") + 1);
        if (cmd == "expect") {
            // Looks once, at the state when the action runs, whereas `await` keeps looking from
            // frame to frame.
            Queue([this, path, value] {
                if (auto mismatch = Mismatch(path, value)) Fail(1, "expect " + *mismatch);
                return status_ == Status::Running;
            });
        } else {
            QueueAwait(path, value);
        }
    } else if (cmd == "screenshot") {
        if (!argc(1)) return false;
        const std::string file = w[1];
        Queue([this, file] {
            // A runner made without a screenshot function, such as the one a replay uses, fails
            // here as it does when the function returns false.
            if (!screenshot_ || !screenshot_(file))
                Fail(2, "no screenshot could be taken to " + file);
            return status_ == Status::Running;
        });
    } else if (cmd == "show") {
        if (!argc(1)) return false;
        const std::string id = w[1];
        Queue([this, id] {
            if (!ShowPopup(id)) Fail(2, "no popup or dialog named " + id);
            return status_ == Status::Running;
        });
    } else if (cmd == "language") {
        if (!argc(1)) return false;
        const std::string name = w[1];
        Queue([this, name] {
            if (!SwitchLanguage(name)) Fail(2, "no supported language " + name);
            return status_ == Status::Running;
        });
    } else if (cmd == "quit") {
        Queue([this] {
            // The loop in BeforeFrame ends on this status, so the lines that follow are not read,
            // and the exit code stays as it was.
            status_ = Status::Finished;
            return true;
        });
    } else {
        Fail(2, "unknown command " + cmd);
        return false;
    }
    return true;
}
