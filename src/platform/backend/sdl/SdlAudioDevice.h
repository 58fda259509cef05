#pragma once
// Audio sources' voices on an SDL sound device, mixed by a mixer of our own on the device's
// thread. The game's clips are in the device's format and are read where they lie; a clip of
// another format is converted once and kept while it lives. Streamed clips (the music) are made as
// they play, each voice reading its own; their readers are opened on a helper thread, from the
// next frame on, so that the first frame is not slowed: a voice whose reader is not ready keeps
// time silently and sounds from its start once the reader arrives. Without a sound device the
// voices still keep time, so the game behaves as it does headless.
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/engine/AudioDevice.h"

namespace platform {

class SdlAudioConverter;
class SdlAudioMixer;

class SdlAudioDevice : public AudioDevice {
  public:
    SdlAudioDevice();
    ~SdlAudioDevice() override;
    SdlAudioDevice(const SdlAudioDevice&) = delete;
    SdlAudioDevice& operator=(const SdlAudioDevice&) = delete;

    // Opens the default sound device in the game's own format (SDL converts to the hardware's);
    // false (after one warning) leaves the device silent.
    bool Open(int sampleRate = 44100, int bufferFrames = 1024);
    void Close();
    bool isOpen() const { return open_; }

    VoiceId Play(const AudioClipPtr& clip, bool loop, float volume, float delaySeconds) override;
    void Stop(VoiceId voice) override;
    void SetVolume(VoiceId voice, float volume) override;
    void SetPaused(VoiceId voice, bool paused) override;
    bool IsPlaying(VoiceId voice) const override;
    void Advance(double realSeconds) override;
    void Prepare(const AudioClipPtr& clip) override;

    // Whether the voice is in the mixer (sounding, or paused in place); not while it waits for
    // its delay or its reader, nor when the device is silent.
    bool IsSounding(VoiceId voice) const;
    // Clips of other formats held converted.
    size_t cachedClipCount() const { return converted_.size(); }

  private:
    struct Voice {
        std::unique_ptr<AudioClipReader> reader;  // ready, for when the delay ends
        size_t frames = 0;                        // of the reader's sound, for a one-shot
        const AudioClip* waitingFor = nullptr;    // a reader or a conversion on its way
        float length = 0;
        bool loop = false;
        float volume = 1;
        bool paused = false;
        double delayLeft = 0;
        double elapsed = 0;  // real time sounded since the delay ended
        bool sounding = false;
    };
    struct Converted {
        std::weak_ptr<AudioClip> clip;
        AudioClipPtr converted;  // null while it is being made, or when it cannot be
        bool ready = false;
    };
    struct Spare {
        std::weak_ptr<AudioClip> clip;
        std::unique_ptr<AudioClipReader> reader;  // null while it is being opened
        size_t frames = 0;
        VoiceId claimedBy = 0;  // a voice that asked while it was being opened
    };

    bool InDeviceFormat(const AudioClip& clip) const;
    void GiveReader(VoiceId id, Voice& voice, const AudioClipPtr& clip);
    void GiveConverted(Voice& voice, const AudioClipPtr& converted);
    // A reader (or a failed one) has come for a voice waiting for it.
    void Arrived(VoiceId id, Voice& voice, std::unique_ptr<AudioClipReader> reader, size_t frames);
    void Start(VoiceId id, Voice& voice);
    bool Finished(const Voice& voice) const;
    void TakeConverted();
    void DropDeadClips();
    template <class Entry>
    Entry* Live(std::unordered_map<const AudioClip*, Entry>& entries, const AudioClipPtr& clip);

    bool open_ = false;
    bool warned_ = false;
    unsigned deviceId_ = 0;
    int deviceRate_ = 0;
    int deviceChannels_ = 0;
    VoiceId nextId_ = 1;
    std::unordered_map<VoiceId, Voice> voices_;
    std::unordered_map<const AudioClip*, Converted> converted_;
    std::unordered_map<const AudioClip*, Spare> spares_;  // streamed clips' readers opened ahead
    std::unique_ptr<SdlAudioMixer> mixer_;
    std::unique_ptr<SdlAudioConverter> converter_;
    std::vector<std::pair<AudioClipPtr, VoiceId>> toQueue_;  // asked for this frame
};

}  // namespace platform
