/*
 * Seeks the finished game's lesson and writes out the counted daily game through a worker, so that
 * the frame waits for neither. Start subscribes to GameFinished, and each finished game posts its
 * jobs. A job returns a closure that delivers its result, and Update polls the worker.
 * LessonSentence then words the lesson for the player.
 */
#include "game/modes/GameReview.h"

#include <algorithm>

#include "common/services/LocalizationManager.h"
#include "game/flow/GameManager.h"
#include "game/menus/PieceNames.h"
#include "game/modes/DailyChallenge.h"
#include "game/modes/GameLogs.h"
#include "platform/engine/Time.h"
#include "platform/services/AtomicFile.h"
#include "platform/services/DataFolder.h"
#include "platform/services/Log.h"

namespace Log = platform::Log;

void GameReview::Start() {
    if (GameManager* gm = GameManager::Instance()) {
        finishedToken_ =
            gm->GameFinished.Subscribe([this](const FinishedGame& game) { OnGameFinished(game); });
    }
}

void GameReview::OnDestroy() {
    if (GameManager::Exists()) GameManager::Instance()->GameFinished.Unsubscribe(finishedToken_);
    // The search job's closure uses this object, so the worker has to end before the members go.
    // Update and OnGameFinished test for the missing worker.
    worker_.reset();  // stops the job under way and joins
}

void GameReview::Update() {
    if (worker_) worker_->Poll();
}

void GameReview::OnGameFinished(const FinishedGame& game) {
    GameManager* gm = GameManager::Instance();
    if (!gm || !worker_) return;
    // Dropped at once, so that the previous game's lesson is not shown for this one while the
    // search runs.
    lesson_.reset();
    const uint64_t generation = ++generation_;
    const rules::PieceCatalog* catalog = &gm->Catalog();  // lives as long as the scene
    const float tick = platform::Time::fixedDeltaTime();
    // The job takes its own copy of the log, as the event lends the game only by reference. If
    // game 5's answer comes after game 6 has ended, its generation 5 no longer matches 6 and the
    // answer is dropped.
    worker_->Post([this, generation, catalog, tick, log = game.log](const std::atomic<bool>& stop) {
        rules::Lesson found = rules::FindLesson(log, *catalog, tick, &stop);
        return [this, generation, found = std::move(found)] {
            if (generation != generation_) return;
            if (found.found) {
                Log::Info("Look back: placement " + std::to_string(found.move) + ", a line of " +
                          std::to_string(found.line.count) + " clearing " +
                          std::to_string(found.lines));
            } else {
                Log::Info("Look back: no placement would have saved the game");
            }
            // Stored before the event is raised, because subscribers read it back through
            // Lesson().
            lesson_ = found;
            LessonReady.Invoke();
        };
    });
    if (game.daily && !game.practice) KeepDailyLog(game);
}

void GameReview::KeepDailyLog(const FinishedGame& game) {
    GameManager* gm = GameManager::Instance();
    const std::filesystem::path path =
        DailyChallenge::ReplayFile(platform::DataFolder::Path(), game.date);
    // The text is made here, so the job needs neither the game nor the catalog, just the path and
    // the finished string.
    std::string text = rules::ActionLog::Text(game.log, gm->Catalog(), platform::Time::fixedDeltaTime());
    worker_->Post([path, text = std::move(text)](const std::atomic<bool>&) -> SolverWorker::Finish {
        std::error_code ec;
        std::filesystem::create_directories(path.parent_path(), ec);
        std::string error;
        if (!platform::AtomicFile::Write(path, text, &error)) {
            // The warning travels back as the job's closure instead of being logged inside the
            // job; success returns an empty one.
            return [path, error] {
                Log::Warning("The daily game could not be kept as " + path.string() + ": " + error);
            };
        }
        return {};
    });
}

std::string GameReview::LessonSentence() const {
    // A line without steps counts as no lesson, since steps[0] is read below.
    if (!lesson_ || !lesson_->found || lesson_->line.count == 0) return {};
    auto* localization = Quillon::Common::LocalizationManager::Instance();
    auto text = [localization](const std::string& key) {
        return localization ? localization->GetLocalizedText(key) : key;
    };
    const GameManager* gm = GameManager::Instance();
    const int piece = lesson_->line.steps[0].piece;
    const std::string name = text(
        PieceNames::Key(gm && gm->Catalog().Has(piece) ? gm->Catalog().Template(piece).name : ""));
    const int lines = lesson_->lines;
    // "First" where the line numbers more than one piece; else the one piece's marked place.
    static constexpr const char* kFirst[] = {
        "Here, playing {0} first would have kept the game going.",
        "Here, playing {0} first would have cleared a line.",
        "Here, playing {0} first would have cleared {1} lines."};
    static constexpr const char* kMarked[] = {
        "Here, {0} in the marked place would have kept the game going.",
        "Here, {0} in the marked place would have cleared a line.",
        "Here, {0} in the marked place would have cleared {1} lines."};
    // Forms 0, 1 and 2 stand for no line, one line and several. Three lines cleared by a line of
    // two pieces pick kFirst[2], with {1} filled by 3.
    const size_t form = static_cast<size_t>(std::min(lines, 2));
    const char* key = lesson_->line.count > 1 ? kFirst[form] : kMarked[form];
    if (!localization) return key;
    return localization->GetLocalizedText(key, {name, std::to_string(lines)});
}
