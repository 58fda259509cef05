#include "game/modes/SolverWorker.h"

SolverWorker::SolverWorker() : thread_([this] { Run(); }) {}

SolverWorker::~SolverWorker() {
    {
        std::lock_guard lock(mutex_);
        stop_ = true;
        queue_.clear();
    }
    wake_.notify_all();
    thread_.join();
}

void SolverWorker::Post(Job job) {
    {
        std::lock_guard lock(mutex_);
        queue_.push_back(std::move(job));
        ++outstanding_;
    }
    wake_.notify_all();
}

void SolverWorker::Poll() {
    std::vector<Finish> ready;
    {
        std::lock_guard lock(mutex_);
        ready.swap(finished_);
    }
    for (Finish& finish : ready) {
        if (finish) finish();
        --outstanding_;
    }
}

void SolverWorker::Run() {
    std::unique_lock lock(mutex_);
    while (!stop_) {
        if (queue_.empty()) {
            wake_.wait(lock);
            continue;
        }
        Job job = std::move(queue_.front());
        queue_.pop_front();
        lock.unlock();
        Finish finish = job(stop_);
        lock.lock();
        finished_.push_back(std::move(finish));
    }
}
