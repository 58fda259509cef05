#pragma once
// Turns clips into mixer chunks on a thread of its own, so that neither making a long clip's
// samples nor converting them stalls a frame. The main thread queues clips and takes the finished
// chunks once a frame; a clip made on demand gives its samples back once converted.
#include <atomic>
#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/engine/AudioClip.h"

namespace platform {

class SdlAudioChunk;

class SdlAudioConverter {
  public:
    struct Done {
        const AudioClip* key = nullptr;
        std::weak_ptr<AudioClip> clip;
        std::shared_ptr<SdlAudioChunk> chunk;  // null when the clip could not be converted
    };

    SdlAudioConverter(int rate, unsigned short format, int channels);
    // Waits for the clip being converted, if any; queued ones are dropped.
    ~SdlAudioConverter();
    SdlAudioConverter(const SdlAudioConverter&) = delete;
    SdlAudioConverter& operator=(const SdlAudioConverter&) = delete;

    void Queue(const AudioClipPtr& clip);
    // What finished since the last call; no lock is taken while nothing did.
    std::vector<Done> TakeDone();

  private:
    void Run();

    const int rate_;
    const unsigned short format_;
    const int channels_;
    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<AudioClipPtr> queue_;
    std::vector<Done> done_;
    std::atomic<bool> hasDone_{false};
    bool stopping_ = false;
    std::thread thread_;
};

}  // namespace platform
