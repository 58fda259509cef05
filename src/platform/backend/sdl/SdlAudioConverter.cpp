#include "platform/backend/sdl/SdlAudioConverter.h"

#include "platform/backend/sdl/SdlAudioChunk.h"

namespace platform {

SdlAudioConverter::SdlAudioConverter(int rate, unsigned short format, int channels)
    : rate_(rate), format_(format), channels_(channels), thread_([this] { Run(); }) {}

SdlAudioConverter::~SdlAudioConverter() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
        queue_.clear();
    }
    wake_.notify_all();
    thread_.join();
}

void SdlAudioConverter::Queue(const AudioClipPtr& clip) {
    {
        std::lock_guard lock(mutex_);
        queue_.push_back(clip);
    }
    wake_.notify_one();
}

std::vector<SdlAudioConverter::Done> SdlAudioConverter::TakeDone() {
    if (!hasDone_.load(std::memory_order_acquire)) return {};
    std::lock_guard lock(mutex_);
    hasDone_.store(false, std::memory_order_relaxed);
    std::vector<Done> out;
    out.swap(done_);
    return out;
}

void SdlAudioConverter::Run() {
    std::unique_lock lock(mutex_);
    while (true) {
        wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
        if (stopping_) return;
        AudioClipPtr clip = std::move(queue_.front());
        queue_.pop_front();
        lock.unlock();
        Done done{clip.get(), clip, SdlAudioChunk::Convert(*clip, rate_, format_, channels_)};
        // The chunk holds its own copy; a clip made on demand can be made again if asked.
        clip->ReleaseSamples();
        clip.reset();
        lock.lock();
        done_.push_back(std::move(done));
        hasDone_.store(true, std::memory_order_release);
    }
}

}  // namespace platform
