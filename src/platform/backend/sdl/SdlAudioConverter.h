#pragma once
// The sound device's helper thread, so that no frame is stalled by sound work: it converts clips
// of other formats to the device's, and opens streamed clips' readers (the first read of a
// streamed clip can take long, making whatever the clip needs). The main thread queues jobs and
// takes what is done once a frame.
#include <atomic>
#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/engine/AudioClip.h"
#include "platform/engine/AudioDevice.h"

namespace platform {

class SdlAudioConverter {
  public:
    struct Done {
        const AudioClip* key = nullptr;
        std::weak_ptr<AudioClip> clip;
        VoiceId voice = 0;  // the voice a reader was opened for; 0 for none yet
        // A streamed clip's reader in the device's format, with the frames one pass of it takes.
        std::unique_ptr<AudioClipReader> reader;
        size_t frames = 0;
        AudioClipPtr converted;  // another clip in the device's format
    };

    SdlAudioConverter(int rate, int channels);
    // Waits for the job at hand, if any; queued ones are dropped.
    ~SdlAudioConverter();
    SdlAudioConverter(const SdlAudioConverter&) = delete;
    SdlAudioConverter& operator=(const SdlAudioConverter&) = delete;

    // A streamed clip gets a reader (for `voice`, or for the next voice when 0); another clip is
    // converted whole.
    void Queue(const AudioClipPtr& clip, VoiceId voice = 0);
    // What finished since the last call; no lock is taken while nothing did.
    std::vector<Done> TakeDone();

  private:
    struct Job {
        AudioClipPtr clip;
        VoiceId voice;
    };
    void Run();
    Done Work(const Job& job) const;

    const int rate_;
    const int channels_;
    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<Job> queue_;
    std::vector<Done> done_;
    std::atomic<bool> hasDone_{false};
    bool stopping_ = false;
    std::thread thread_;
};

}  // namespace platform
