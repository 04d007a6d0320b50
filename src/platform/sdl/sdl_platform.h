// The machine in a real window: SDL2 video, keyboard, gamepads and sound standing in for the
// EGA adapter, the keyboard scanner and its BIOS buffer, and the PC speaker. Each of those is a
// part of its own; this class runs them on the retrace clock and hands them SDL's events. A
// paused game waits in its retrace (or in its wait for a key) until the pause is let go.
#pragma once
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "platform/parts/key_mapping.h"
#include "platform/parts/pause_state.h"
#include "platform/parts/retrace_clock.h"
#include "platform/platform.h"
#include "platform/sdl/sdl_gamepads.h"
#include "platform/sdl/sdl_speaker.h"
#include "platform/sdl/sdl_window.h"

union SDL_Event;

namespace pelko {

class SdlPlatform : public Platform {
public:
    SdlPlatform() = default;
    explicit SdlPlatform(const WindowOptions& options) : window_(options) {}

    int GetVideoMode() override { return videoMode_; }
    // Mode 16 shows the window; any other mode is the text screen, and the window goes away.
    void SetVideoMode(int mode) override;
    // True once a window could be opened; otherwise the reason goes to standard error.
    bool IsColourDisplay() override { return window_.Open(); }
    bool HasEga() override { return window_.Open(); }
    void PrintLine(const std::string& line) override;
    void ClearTextScreen() override;
    void QueueTone(double frequency, double ticks) override { speaker_.Queue(frequency, ticks); }
    uint64_t TimeOfDaySeed() override;

    // The window's icon (see SdlWindow::SetIcon).
    void SetIcon(std::vector<uint8_t> rgba, int size) { window_.SetIcon(std::move(rgba), size); }

    // The parts, for the tests and the curious.
    const SdlWindow& window() const { return window_; }
    const SdlSpeaker& speaker() const { return speaker_; }
    const SdlGamepads& gamepads() const { return gamepads_; }
    bool paused() const { return pause_.paused(); }
    // Every line printed on the text screen, in order.
    const std::vector<std::string>& printedLines() const { return printed_; }

protected:
    // Every retrace, the game's and the idle ones of a waiting loop alike, waits for the clock's
    // tick (taking events meanwhile), presents the frame and pumps the events.
    void OnRetrace(RetraceKind kind) override;
    uint8_t HeldKeys() override { return keys_.ReadKeyFlags(); }
    bool NextTypedKey(TypedKey& key) override { return keys_.TakeKey(key); }

private:
    void PresentFrame();
    void PumpEvents();
    void HandleEvent(const SDL_Event& e);
    void HandleKeyDown(const SDL_Event& e);
    // Takes events until `deadline`, or sleeps until then when events cannot be waited for.
    void WaitUntil(RetraceClock::Clock::time_point deadline);
    // While the game is paused: the mark shows, the speaker is silent and nothing moves on.
    void WaitWhilePaused();

    int videoMode_ = 3;
    SdlWindow window_;
    RetraceClock clock_;
    std::vector<std::string> printed_;
    KeyMapping keys_;
    PauseState pause_;
    SdlGamepads gamepads_;
    SdlSpeaker speaker_;  // last, so that the sound closes first, as it opened last
};

}  // namespace pelko
