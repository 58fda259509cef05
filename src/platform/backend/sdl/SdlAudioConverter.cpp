/*
 * Runs one worker thread that takes jobs in order and leaves the results to be collected. One
 * mutex guards the queue, the results and the stop flag; it is released while a job is worked on,
 * so queueing does not wait for a conversion.
 */
#include "platform/backend/sdl/SdlAudioConverter.h"

#include "platform/backend/sdl/SdlAudioResampler.h"

namespace platform {

// The thread can start here because it is the last member: the mutex, the queue and the flags it
// uses already exist.
SdlAudioConverter::SdlAudioConverter(int rate, int channels)
    : rate_(rate), channels_(channels), thread_([this] { Run(); }) {}

SdlAudioConverter::~SdlAudioConverter() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
        queue_.clear();
    }
    wake_.notify_all();
    thread_.join();
}

void SdlAudioConverter::Queue(const AudioClipPtr& clip, VoiceId voice) {
    {
        std::lock_guard lock(mutex_);
        queue_.push_back({clip, voice});
    }
    wake_.notify_one();
}

std::vector<SdlAudioConverter::Done> SdlAudioConverter::TakeDone() {
    // A result that finishes just after this check is found by the next call.
    if (!hasDone_.load(std::memory_order_acquire)) return {};
    std::lock_guard lock(mutex_);
    hasDone_.store(false, std::memory_order_relaxed);
    std::vector<Done> out;
    out.swap(done_);
    return out;
}

SdlAudioConverter::Done SdlAudioConverter::Work(const Job& job) const {
    const AudioClip& clip = *job.clip;
    Done done{&clip, job.clip, job.voice};
    if (!clip.streamed()) {
        done.converted = SdlAudioResampler::ConvertClip(clip, rate_, channels_);
        return done;
    }
    std::unique_ptr<AudioClipReader> reader = AudioClip::OpenReader(job.clip);
    // A matching clip is read directly; another is resampled while it is read, which changes how
    // many frames a pass takes.
    if (clip.sampleRate() == rate_ && clip.channels() == channels_) {
        done.reader = std::move(reader);
        done.frames = clip.frames();
    } else {
        done.reader = SdlAudioResampler::Open(clip, std::move(reader), rate_, channels_);
        done.frames = SdlAudioResampler::ConvertedFrames(clip.frames(), clip.sampleRate(), rate_);
    }
    return done;
}

void SdlAudioConverter::Run() {
    std::unique_lock lock(mutex_);
    while (true) {
        wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
        if (stopping_) return;
        Job job = std::move(queue_.front());
        queue_.pop_front();
        lock.unlock();
        Done done = Work(job);
        // This may be the last reference, so it is dropped before the lock is taken: destroying a
        // clip then holds nobody up.
        job.clip.reset();
        lock.lock();
        done_.push_back(std::move(done));
        hasDone_.store(true, std::memory_order_release);
    }
}

}  // namespace platform
