// The sound device side of the speaker: opening it, and handing tones to the queue its
// callback renders from, under the device's lock.
#include "platform/sdl/sdl_speaker.h"

#include <SDL.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <iostream>
#include <string>

#include "platform/platform.h"

namespace pelko {

namespace {

// SDL hands over the buffer's length in bytes; with one channel of 16-bit samples that is len / 2
// samples, so a 512-sample buffer arrives as 1024 bytes. This runs on SDL's audio thread, which is
// why the other methods touch the queue only under the device lock.
void AudioCallback(void* user, Uint8* stream, int len) {
    static_cast<ToneQueue*>(user)->Render(reinterpret_cast<int16_t*>(stream), len / 2);
}

}  // namespace

void WithStandardErrorSilenced(const std::function<void()>& probe) {
    // Both streams are flushed first, so text written before the probe still reaches the real
    // standard error and not the null device.
    std::cerr.flush();
    std::fflush(stderr);
    const int saved = dup(STDERR_FILENO);
    const int nowhere = open("/dev/null", O_WRONLY | O_CLOEXEC);
    // If any step fails, whatever was opened is closed and the probe runs with standard error left
    // as it was.
    if (saved < 0 || nowhere < 0 || dup2(nowhere, STDERR_FILENO) < 0) {
        if (saved >= 0) close(saved);
        if (nowhere >= 0) close(nowhere);
        probe();
        return;
    }
    close(nowhere);
    probe();
    // Flushed before descriptor 2 is restored, so the probe's buffered complaints still go
    // nowhere.
    std::fflush(stderr);
    dup2(saved, STDERR_FILENO);
    close(saved);
}

void SdlSpeaker::Open() {
    // One attempt only: after a failure device_ stays 0, and every other method then returns
    // early.
    if (tried_) return;
    tried_ = true;
    std::string reason;
    WithStandardErrorSilenced([&] {
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            reason = SDL_GetError();
            return;
        }
        SDL_AudioSpec want{}, have{};
        want.freq = kSampleRate;
        want.format = AUDIO_S16SYS;
        want.channels = 1;
        want.samples = 512;  // about 11 ms a buffer: tones start with little delay
        want.callback = AudioCallback;
        // The queue must exist before the device opens, because the callback's userdata points at
        // it. It is dropped on failure, so tones_ is null whenever device_ is 0.
        tones_ = std::make_unique<ToneQueue>(kSampleRate);
        tones_->SetVolume(volume_ / 100.0, false);
        want.userdata = tones_.get();
        device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
        if (device_ == 0) {
            reason = SDL_GetError();
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
            tones_.reset();
        }
    });
    if (device_ == 0) {
        std::cerr << "PELKO100: no sound device, playing silently (" << reason << ")\n";
        return;
    }
    // The device starts resting: it runs only while there is sound to play.
}

void SdlSpeaker::SetVolume(int volume) {
    // Kept even without a device, so volume() still reports the player's choice.
    volume_ = volume;
    if (!device_) return;
    SDL_LockAudioDevice(device_);
    tones_->SetVolume(volume / 100.0);
    SDL_UnlockAudioDevice(device_);
}

void SdlSpeaker::Run() {
    // While held, the device stays paused, and nothing queued wakes it.
    if (held_ || running_) return;
    SDL_PauseAudioDevice(device_, 0);
    running_ = true;
}

void SdlSpeaker::Hold(bool held) {
    if (!device_ || held == held_) return;
    held_ = held;
    if (held) {
        SDL_PauseAudioDevice(device_, 1);
        running_ = false;
    } else if (playing()) {
        Run();
    }
}

void SdlSpeaker::Rest() {
    if (!device_ || !running_) return;
    SDL_LockAudioDevice(device_);
    const bool quiet = tones_->quiet();
    SDL_UnlockAudioDevice(device_);
    if (!quiet) return;
    SDL_PauseAudioDevice(device_, 1);
    running_ = false;
}

SdlSpeaker::~SdlSpeaker() {
    if (!device_) return;
    SDL_CloseAudioDevice(device_);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlSpeaker::Queue(double frequency, double ticks) {
    if (!device_) return;
    SDL_LockAudioDevice(device_);
    // A length of 0 or less, as in Queue(440, 0), empties the queue and does not wake the device.
    if (ticks <= 0)
        tones_->Silence();
    else
        tones_->Add(frequency, ToneSeconds(ticks));
    SDL_UnlockAudioDevice(device_);
    if (ticks > 0) Run();
}

bool SdlSpeaker::playing() const {
    if (!device_) return false;
    SDL_LockAudioDevice(device_);
    const bool queued = tones_->queuedSamples() > 0;
    SDL_UnlockAudioDevice(device_);
    return queued;
}

}  // namespace pelko
