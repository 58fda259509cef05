#pragma once
// The voices the sound device's thread mixes: each reads its own clip reader, already in the
// device's format, at its volume, until it has played its frames or is stopped; a paused one holds
// its place. The main thread's changes go in as commands that the mixing thread takes at the start
// of its next block without ever waiting for them, so that no frame waits for the mix.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

#include "platform/engine/AudioClipReader.h"
#include "platform/engine/AudioDevice.h"

namespace platform {

class SdlAudioMixer {
  public:
    explicit SdlAudioMixer(int channels) : channels_(static_cast<size_t>(channels)) {}

    // Any thread. `frames` 0 plays on until stopped (a loop: the reader goes round by itself).
    void Play(VoiceId voice, std::unique_ptr<AudioClipReader> reader, size_t frames, float volume,
              bool paused);
    void Stop(VoiceId voice);
    void SetVolume(VoiceId voice, float volume);
    void SetPaused(VoiceId voice, bool paused);

    // The mixing thread: `frames` frames of interleaved 16-bit sound into `out`.
    void Mix(int16_t* out, size_t frames);
    // The mixing thread: voices still sounding or paused, as of the last Mix.
    size_t voiceCount() const { return tracks_.size(); }

  private:
    enum class Kind { Play, Stop, Volume, Pause };
    struct Command {
        Kind kind;
        VoiceId voice;
        std::unique_ptr<AudioClipReader> reader;
        size_t frames = 0;
        float volume = 1.f;
        bool paused = false;
    };
    struct Track {
        VoiceId voice;
        std::unique_ptr<AudioClipReader> reader;
        size_t framesLeft;  // 0 for a loop
        bool loop;
        float volume;
        bool paused;
    };

    void Send(Command command);
    void TakeCommands();
    void Apply(Command& command);

    const size_t channels_;
    std::mutex mutex_;  // guards pending_; the mixing thread only ever tries it
    std::vector<Command> pending_;
    // The mixing thread's own.
    std::vector<Command> taken_;
    std::vector<Track> tracks_;
    std::vector<float> sum_;
    std::vector<int16_t> read_;
};

}  // namespace platform
