// scratch: temporary, to be deleted
#include "game/replay/ReplayFixture.h"
#include "game/board/PieceManager.h"
#include "game/board/Piece.h"
#include "game/board/PlayManager.h"
#include "game/flow/GameManager.h"
#include "game/scene/automation/StateHash.h"
#include "platform/engine/World.h"
#include <iostream>
#include "platform/engine/ui/EventSystem.h"
#include "platform/engine/Time.h"
#include "platform/engine/Input.h"

using lattix::testing::ReplayFixture;
namespace {
class Scratch : public ReplayFixture {};

// Calls position() on a transform and then on everything below it, parents before children. The
// result is dropped, so the read itself is the only thing this does to the scene.
void TouchAll(platform::Transform& t) {
    (void)t.position();
    for (auto* c : t.children()) TouchAll(*c);
}

// Records a short autoplayed game, then replays it twice from the same record: pass 0 as it is,
// pass 1 with TouchAll run over the whole scene before each frame. The outcome is printed for
// comparison, recorded hash beside replayed hash.
TEST_F(Scratch, Diverge) {
    TutorialDone();
    auto probe = [](const char* who) {
        auto* play = PlayManager::Instance();
        auto* dealer = PieceManager::Instance();
        std::cout << who << " f" << platform::Time::frameCount() << " sel=" << (play && play->SelectedPiece()) << " drag=" << (play && play->IsDragging())
                  << " click=" << (play && play->CanClickPiece()) << " playing=" << (play && play->IsPlayingGame()) << " tray=";
        if (dealer) for (auto& p : dealer->GetPiecesInGame()) std::cout << (p ? p->pieceID : -1) << (p && p->CanSelect ? "s" : "") << ",";
        std::cout << " q=" << platform::Input::state()->queue.size();
        // The queue is taken by reference and its front is only looked at, never removed, so
        // probing leaves the input for the frame to consume.
        auto& q = platform::Input::state()->queue;
        if (!q.empty() && q.front().type == platform::InputEvent::Type::PointerDown) {
            auto hits = platform::World::Current()->GetSystem<platform::UI::EventSystem>().RaycastAll(q.front().position);
            std::cout << " hits:";
            for (auto& h : hits) std::cout << h.gameObject->name() << "/" << h.sortingOrder << ";";
        }
        std::cout << "\n";
    };
    const std::string text = Record("start classic\nautoplay 3\nwait 1\n", 3, {}, [&](int) { probe("rec"); });
    auto lines = Parsed(text);
    for (int touch = 0; touch < 2; ++touch) {
        // The header must be the first parsed line; std::get throws if it holds anything else. The
        // loop over frames and checks therefore starts at 1.
        auto header = std::get<ReplayHeader>(lines[0]);
        // Each pass gets its own folder, so the second does not start from what the first one
        // stored.
        platform::testing::TempFolder folder;
        {
            platform::Preferences store; store.Open(folder.path() / "prefs.sqlite");
            for (auto& [k, v] : header.prefs.items()) store.SetString(k, v.get<std::string>());
            // The recorded preferences are written and the store closed before the session starts
            // on the same folder.
            store.Close();
        }
        GameSession::Options o = SessionOptions(header.seed);
        o.dataDir = folder.path();
        GameSession s(o);
        int64_t frames = 0;
        for (size_t i = 1; i < lines.size(); ++i) {
            if (auto* f = std::get_if<ReplayFrame>(&lines[i])) {
                if (touch) for (auto* r : s.world().roots()) TouchAll(r->transform());
                // The frame's calls and input events go in before Frame runs, since that is the
                // step they were recorded for. The probe sits between them and Frame, while the
                // events are still queued.
                for (auto& c : f->calls) {
                    if (c.kind == ReplayCall::Kind::SetMode) s.scene().gameManager->SetGameMode(c.mode);
                    if (c.kind == ReplayCall::Kind::Play) s.scene().gameManager->PlayGame();
                }
                for (auto& e : f->events) s.world().input().queue.push_back(e);
                if (!touch) probe("rep");
                s.world().Frame(f->dt);
                ++frames;
            } else if (auto* c = std::get_if<ReplayCheck>(&lines[i])) {
                // A check stands after the frames it covers, so the hash computed here describes
                // the scene at the same point as the recorded one.
                std::cout << "touch=" << touch << " frame " << c->frame << " rec " << ReplayFile::HashText(c->hash)
                          << " now " << ReplayFile::HashText(StateHash::Compute(s.scene())) << "\n";
            }
        }
    }
}
}
