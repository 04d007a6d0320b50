// The PC speaker on the sound device: the tone queue played in the background by SDL's audio
// callback, so that queueing a tone never blocks the game.
#pragma once
#include <cstdint>
#include <functional>
#include <memory>

#include "platform/parts/tone_queue.h"

namespace pelko {

// Runs `probe` with standard error (file descriptor 2) going nowhere: sound libraries print
// their own complaints there while devices are probed. Standard error is back afterwards.
void WithStandardErrorSilenced(const std::function<void()>& probe);

class SdlSpeaker {
public:
    static constexpr int kSampleRate = 48000;

    SdlSpeaker() = default;
    ~SdlSpeaker();
    SdlSpeaker(const SdlSpeaker&) = delete;
    SdlSpeaker& operator=(const SdlSpeaker&) = delete;

    // Opens the sound device, once; without one the speaker stays silent and says so in one
    // line on standard error. Until then queued tones are dropped.
    void Open();
    bool open() const { return device_ != 0; }
    // A tone of `frequency` Hz for `ticks` clock ticks (see kSpeakerTicksPerSecond); a length of 0 silences the
    // speaker and drops what is queued.
    void Queue(double frequency, double ticks);
    // True while queued sound is still playing.
    bool playing() const;
    // Silences the speaker while the game is paused, and lets it play on afterwards.
    void Hold(bool held);
    // Lets the device rest once the sound has faded out; a tone queued wakes it.
    void Rest();
    // Whether the device is running (not resting, not held).
    bool running() const { return running_; }
    // The player's volume, 0 (silent, the tones still take their time) to 100; a change while
    // sound plays glides, so that it never clicks.
    void SetVolume(int volume);
    int volume() const { return volume_; }

private:
    void Run();

    bool tried_ = false;
    bool held_ = false;
    bool running_ = false;
    uint32_t device_ = 0;
    int volume_ = 100;
    std::unique_ptr<ToneQueue> tones_;
};

}  // namespace pelko
