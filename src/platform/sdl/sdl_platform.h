// The machine in a real window: SDL2 video, keyboard and sound standing in for the EGA
// adapter, the keyboard scanner and its BIOS buffer, and the PC speaker.
#pragma once
#include <array>
#include <chrono>
#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "platform/platform.h"
#include "platform/sdl/tone_queue.h"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Texture;
union SDL_Event;

namespace pelko {

class SdlPlatform : public Platform {
public:
    // The adapter's own frame rate: one vertical retrace per tick of this clock.
    static constexpr double kRetraceHz = 60.0;
    // Polls with no retrace between them after which the program is taken to be waiting for
    // a key: from then on each poll sleeps until the next event or retrace tick.
    static constexpr int kIdlePolls = 1000;
    // What the BIOS keyboard buffer holds; keys typed into a full buffer are lost.
    static constexpr size_t kKeyBufferSize = 15;
    static constexpr int kSampleRate = 48000;

    SdlPlatform();
    ~SdlPlatform() override;
    SdlPlatform(const SdlPlatform&) = delete;
    SdlPlatform& operator=(const SdlPlatform&) = delete;

    int GetVideoMode() override { return videoMode_; }
    // Mode 16 shows the window; any other mode is the text screen, and the window goes away.
    void SetVideoMode(int mode) override;
    // True once a window could be opened; otherwise the reason goes to standard error.
    bool IsColourDisplay() override { return OpenDisplay(); }
    bool HasEga() override { return OpenDisplay(); }
    void Retrace() override;
    uint8_t ReadKeyFlags() override;
    bool TakeKey(TypedKey& key) override;
    void PrintLine(const std::string& line) override;
    void ClearTextScreen() override;
    void QueueTone(double frequency, double ticks) override;
    uint64_t TimeOfDaySeed() override;

    // What the window shows and how: for the tests and the curious.
    bool soundOpen() const { return audioDevice_ != 0; }
    // True while the speaker still has queued sound to play.
    bool tonesPlaying() const;
    bool windowShown() const;
    bool fullscreen() const;
    const std::string& rendererName() const { return rendererName_; }

private:
    using Clock = std::chrono::steady_clock;

    bool OpenDisplay();
    bool CreateWindowAndRenderer(bool softwareOnly);
    void CloseDisplay();
    void OpenSound();
    void Present(bool force);
    void PumpEvents();
    void HandleEvent(const SDL_Event& e);
    void WaitForTick();
    void AdvanceTick();
    void IdlePoll();
    void PushKey(TypedKey key, bool always = false);
    void ToggleFullscreen();

    int videoMode_ = 3;
    bool videoTried_ = false, videoOk_ = false;
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    SDL_Texture* texture_ = nullptr;
    std::string rendererName_;
    std::vector<uint32_t> lastShown_;  // the last picture presented, to skip unchanged frames
    bool needsPresent_ = true;

    Clock::time_point nextTick_;
    Clock::duration period_;
    int pollsSinceRetrace_ = 0;

    uint8_t heldBits_[512] = {};  // per SDL scan code: the held-keys bits its key gives
    uint8_t tappedBits_ = 0;      // bits of keys pressed since the byte was last read
    bool quitRequested_ = false;
    std::deque<TypedKey> keyBuffer_;

    uint32_t audioDevice_ = 0;
    std::unique_ptr<ToneQueue> tones_;
};

}  // namespace pelko
