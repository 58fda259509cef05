/*
 * Streams a looping score as 16-bit stereo, mixing at most kBlock frames at a time and rendering a
 * note only while it sounds. Dry notes go straight into the mix; echoed ones are first written to
 * a ring of past samples, from which each tap adds its repeat. The constructor fills that ring
 * from the loop's last frames, so that the first block already has its echoes. Both buses and at_
 * must advance by the same count, and no block crosses the loop's end.
 */
#include "game/scene/sound/LoopStream.h"

#include <algorithm>
#include <cmath>

#include "game/scene/sound/Synth.h"
#include "game/scene/sound/ToneRenderer.h"

// The notes of one kind, dry or echoed, each rendered while it sounds, from some frame on. A note
// longer than the loop sounds over itself: its newer start adds first, as in a whole mix.
class LoopStream::Bus {
  public:
    // Voices point at the tones inside `score`, which must therefore outlive the bus, and its
    // `frames` must not be zero, since starts are taken modulo it.
    Bus(const LoopScore& score, bool echoed, size_t from) : frames_(score.frames), at_(from) {
        for (const LoopScore::Note& note : score.notes) {
            if (note.echoed != echoed) continue;
            Voice& voice = voices_.emplace_back(&note.tone, note.startFrame % frames_);
            Synth::Pan(note.gain, note.pan, voice.toLeft, voice.toRight);
            // What already sounds at `from` is played up to there; what starts there starts in Mix.
            const size_t length = note.tone.envelope.Frames(note.tone.gate);
            size_t into = (from + frames_ - voice.start) % frames_;
            if (into == 0) into = frames_;
            // In a loop of 1000 frames, a note of 1500 that starts at 900 and is joined at 100 is
            // already 200 frames in; the pass before it is at 1200, so two renderers are made, the
            // newer first.
            for (; into < length; into += frames_) {
                voice.playing.emplace_back(note.tone).Skip(into);
            }
        }
    }

    size_t at() const { return at_; }

    // Adds the next `count` frames, which stay within the loop, to `left` and `right`.
    void Mix(float* left, float* right, size_t count) {
        for (Voice& voice : voices_) {
            const bool starts = voice.start >= at_ && voice.start < at_ + count;
            // A start inside the block cuts it in two, so the new pass can add ahead of the older
            // ones from its first frame. With at_ 100, count 50 and start 120, the split is at 20.
            const size_t split = starts ? voice.start - at_ : count;
            for (ToneRenderer& note : voice.playing) Add(voice, note, left, right, 0, split);
            if (starts) {
                voice.playing.emplace(voice.playing.begin(), *voice.tone);
                for (ToneRenderer& note : voice.playing) {
                    Add(voice, note, left, right, split, count);
                }
            }
            std::erase_if(voice.playing, [](const ToneRenderer& note) { return note.finished(); });
        }
        at_ = (at_ + count) % frames_;
    }

  private:
    struct Voice {
        Voice(const Tone* t, size_t s) : tone(t), start(s) {}
        const Tone* tone;
        size_t start;
        float toLeft = 0.f, toRight = 0.f;
        std::vector<ToneRenderer> playing;  // newest first
    };

    void Add(const Voice& voice, ToneRenderer& note, float* left, float* right, size_t from,
             size_t to) {
        const size_t run = std::min(to - from, note.remaining());
        note.Render(mono_, run);
        for (size_t k = 0; k < run; ++k) {
            left[from + k] += voice.toLeft * mono_[k];
            right[from + k] += voice.toRight * mono_[k];
        }
    }

    size_t frames_;
    size_t at_;
    std::vector<Voice> voices_;
    float mono_[kBlock];
};

LoopStream::LoopStream(std::shared_ptr<const LoopScore> score, float scale)
    : score_(std::move(score)),
      scale_(scale),
      mixLeft_(kBlock),
      mixRight_(kBlock),
      wetLeft_(kBlock),
      wetRight_(kBlock) {
    const size_t n = score_->frames;
    if (n == 0) return;
    reach_ = std::min(EchoTap::Reach(score_->echo), n - 1);
    // A whole block is written before its taps are read, so the ring holds the furthest shift plus
    // one block; in a smaller one, new frames could overwrite some still needed.
    historyLeft_.assign(reach_ + kBlock, 0.f);
    historyRight_.assign(reach_ + kBlock, 0.f);
    dry_ = std::make_unique<Bus>(*score_, false, 0);
    // The echoes of the loop's first frames come from its last ones.
    echoed_ = std::make_unique<Bus>(*score_, true, (n - reach_) % n);
    // After reach_ frames this bus stands at frame 0, level with the dry one.
    for (size_t done = 0; done < reach_;) {
        const size_t count = std::min({kBlock, reach_ - done, n - echoed_->at()});
        WriteEchoed(count);
        done += count;
    }
}

LoopStream::~LoopStream() = default;

void LoopStream::WriteEchoed(size_t count) {
    std::fill_n(wetLeft_.begin(), count, 0.f);
    std::fill_n(wetRight_.begin(), count, 0.f);
    echoed_->Mix(wetLeft_.data(), wetRight_.data(), count);
    const size_t capacity = historyLeft_.size();
    for (size_t j = 0; j < count; ++j) {
        historyLeft_[(written_ + j) % capacity] = wetLeft_[j];
        historyRight_[(written_ + j) % capacity] = wetRight_[j];
    }
    written_ += count;
}

void LoopStream::MixBlock(size_t count) {
    std::fill_n(mixLeft_.begin(), count, 0.f);
    std::fill_n(mixRight_.begin(), count, 0.f);
    dry_->Mix(mixLeft_.data(), mixRight_.data(), count);
    const size_t first = written_;  // this block's first frame in the history
    WriteEchoed(count);
    const size_t capacity = historyLeft_.size();
    for (size_t j = 0; j < count; ++j) {
        float left = wetLeft_[j], right = wetRight_[j];
        for (const EchoTap& tap : score_->echo) {
            // The constructor has advanced written_ by reach_, so taking off a shift of up to
            // reach_ does not wrap below zero in unsigned arithmetic.
            const size_t from = (first + j - tap.shift) % capacity;
            tap.Add(historyLeft_[from], historyRight_[from], left, right);
        }
        mixLeft_[j] += 1.f * left;
        mixRight_[j] += 1.f * right;
    }
    at_ = (at_ + count) % score_->frames;
}

size_t LoopStream::NextBlock(size_t wanted) const {
    return std::min({wanted, kBlock, score_->frames - at_});
}

void LoopStream::Read(int16_t* out, size_t frames) {
    if (score_->frames == 0) {
        // An empty score has no buses to mix, so it yields silence.
        std::fill_n(out, frames * kChannels, int16_t(0));
        return;
    }
    while (frames > 0) {
        const size_t count = NextBlock(frames);
        MixBlock(count);
        for (size_t j = 0; j < count; ++j) {
            out[2 * j] = Synth::ToPcm16(mixLeft_[j] * scale_);
            out[2 * j + 1] = Synth::ToPcm16(mixRight_[j] * scale_);
        }
        out += count * kChannels;
        frames -= count;
    }
}

float LoopStream::Level(const std::shared_ptr<const LoopScore>& score) {
    // A stream of its own plays the loop once at scale 1, so no other stream's position moves. A
    // loudest sample of 1.6 with a wanted peak of 0.8 gives 0.5; a silent or empty score gives 1,
    // avoiding a division by zero.
    LoopStream pass(score, 1.f);
    float peak = 0.f;
    for (size_t done = 0; done < score->frames;) {
        const size_t count = pass.NextBlock(score->frames - done);
        pass.MixBlock(count);
        for (size_t j = 0; j < count; ++j) {
            peak = std::max({peak, std::fabs(pass.mixLeft_[j]), std::fabs(pass.mixRight_[j])});
        }
        done += count;
    }
    return peak > 0.f ? score->peak / peak : 1.f;
}
