#pragma once
// Audio sources' voices on SDL_mixer. Each clip is converted once to the device's format and kept
// as a chunk while the clip lives; voices take mixer channels on demand. Prepared clips and clips
// made on demand are converted on a thread of the device's own, from the next frame on (the
// first frame is not slowed by the music): a voice of one that is not ready yet keeps time
// silently and sounds from the frame its chunk arrives. Without a sound device the
// voices still keep time, so the game behaves as it does headless.
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/engine/AudioDevice.h"

namespace platform {

class SdlAudioChunk;
class SdlAudioConverter;

class SdlAudioDevice : public AudioDevice {
  public:
    SdlAudioDevice();
    ~SdlAudioDevice() override;
    SdlAudioDevice(const SdlAudioDevice&) = delete;
    SdlAudioDevice& operator=(const SdlAudioDevice&) = delete;

    // Opens the default sound device; false (after one warning) leaves the device silent.
    bool Open(int sampleRate = 48000, int bufferFrames = 1024);
    void Close();
    bool isOpen() const { return open_; }

    VoiceId Play(const AudioClipPtr& clip, bool loop, float volume, float delaySeconds) override;
    void Stop(VoiceId voice) override;
    void SetVolume(VoiceId voice, float volume) override;
    void SetPaused(VoiceId voice, bool paused) override;
    bool IsPlaying(VoiceId voice) const override;
    void Advance(double realSeconds) override;
    void Prepare(const AudioClipPtr& clip) override;

    // The mixer channel a voice sounds on; -1 while it waits for its delay or when silent.
    int ChannelOf(VoiceId voice) const;
    int channelCount() const { return static_cast<int>(channelOwner_.size()); }
    size_t cachedClipCount() const { return chunks_.size(); }

  private:
    struct Voice {
        std::shared_ptr<SdlAudioChunk> chunk;   // null when silent
        const AudioClip* waitingFor = nullptr;  // a clip still being converted
        float length = 0;
        bool loop = false;
        float volume = 1;
        bool paused = false;
        double delayLeft = 0;
        double elapsed = 0;  // real time sounded since the delay ended
        int channel = -1;
    };
    struct CachedChunk {
        std::weak_ptr<AudioClip> clip;
        std::shared_ptr<SdlAudioChunk> chunk;
        bool converting = false;
    };

    std::shared_ptr<SdlAudioChunk> ChunkFor(const AudioClipPtr& clip);
    void Start(VoiceId id, Voice& voice);
    int FreeChannel() const;
    int AcquireChannel(const SdlAudioChunk& chunk, bool loop, float volume);
    bool Finished(VoiceId id, const Voice& voice) const;
    bool OwnsChannel(VoiceId id, const Voice& voice) const;
    void Release(VoiceId id, Voice& voice, bool halt);
    void DropDeadClips();
    void TakeConverted();
    bool IsCached(const AudioClipPtr& clip) const;

    bool open_ = false;
    bool warned_ = false;
    int deviceRate_ = 0;
    int deviceChannels_ = 0;
    unsigned short deviceFormat_ = 0;
    VoiceId nextId_ = 1;
    std::unordered_map<VoiceId, Voice> voices_;
    std::unordered_map<const AudioClip*, CachedChunk> chunks_;
    std::vector<VoiceId> channelOwner_;  // per mixer channel, 0 when free
    std::unique_ptr<SdlAudioConverter> converter_;
    std::vector<AudioClipPtr> toConvert_;  // prepared this frame
};

}  // namespace platform
