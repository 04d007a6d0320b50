// The PC speaker on the sound device: the tone queue played in the background by SDL's audio
// callback, so that queueing a tone never blocks the game.
#pragma once
#include <cstdint>
#include <memory>

#include "platform/sdl/tone_queue.h"

namespace pelko {

class SdlSpeaker {
public:
    static constexpr int kSampleRate = 48000;

    // Opens the sound device; without one the speaker stays silent and says why on standard
    // error.
    SdlSpeaker();
    ~SdlSpeaker();
    SdlSpeaker(const SdlSpeaker&) = delete;
    SdlSpeaker& operator=(const SdlSpeaker&) = delete;

    bool open() const { return device_ != 0; }
    // A tone of `frequency` Hz for `ticks` clock ticks (1/18.2 s); a length of 0 silences the
    // speaker and drops what is queued.
    void Queue(double frequency, double ticks);
    // True while queued sound is still playing.
    bool playing() const;

private:
    uint32_t device_ = 0;
    std::unique_ptr<ToneQueue> tones_;
};

}  // namespace pelko
