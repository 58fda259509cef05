/*
 * Runs jobs on a worker thread and keeps the function each one returns until Poll calls it on its
 * own caller's thread. mutex_ guards finished_, which both threads use.
 */
#include "game/modes/SolverWorker.h"

SolverWorker::SolverWorker() = default;

SolverWorker::~SolverWorker() {
    // Raised before the queue is cleared, so that a running job that watches stop_ can end early.
    stop_ = true;
    thread_.Clear();
}

void SolverWorker::Post(Job job) {
    ++outstanding_;
    thread_.Post([this, job = std::move(job)] {
        Finish finish = job(stop_);
        std::lock_guard lock(mutex_);
        finished_.push_back(std::move(finish));
    });
}

void SolverWorker::Poll() {
    std::vector<Finish> ready;
    {
        std::lock_guard lock(mutex_);
        // The swap keeps the lock short: the functions run without it, and a job that finishes
        // meanwhile is left for the next Poll.
        ready.swap(finished_);
    }
    for (Finish& finish : ready) {
        if (finish) finish();
        --outstanding_;
    }
}
