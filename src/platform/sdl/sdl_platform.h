// The machine in a real window: SDL2 video, keyboard, gamepads and sound standing in for the
// EGA adapter, the keyboard scanner and its BIOS buffer, and the PC speaker. Each of those is a
// part of its own; this class runs them on the retrace clock and hands them SDL's events. A
// paused game, or one whose settings overlay is open, waits in its retrace (or in its wait for
// a key) until the pause is let go or the overlay closed. The player's settings (bindings,
// volume, the window) are applied here; a change the player makes is handed to a keeper.
#pragma once
#include <array>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/parts/key_mapping.h"
#include "platform/parts/pad_initials.h"
#include "platform/parts/pause_state.h"
#include "platform/parts/retrace_clock.h"
#include "platform/parts/settings.h"
#include "platform/parts/settings_overlay.h"
#include "platform/platform.h"
#include "platform/sdl/sdl_gamepads.h"
#include "platform/sdl/sdl_speaker.h"
#include "platform/sdl/sdl_window.h"

union SDL_Event;

namespace pelko {

class SdlPlatform : public Platform {
public:
    // Takes the settings the player keeps: `stored` is what the settings file holds (the
    // keeper is handed it, changed, whenever the player changes a setting), `window` how the
    // window opens this run (the file's, with what the command line turns on).
    using SettingsKeeper = std::function<void(const Settings& stored)>;

    SdlPlatform() : SdlPlatform(Settings{}) {}
    explicit SdlPlatform(const WindowOptions& options) : SdlPlatform(Settings{}, WithOptions({}, options)) {}
    explicit SdlPlatform(const Settings& stored, std::optional<WindowSettings> window = std::nullopt,
                         SettingsKeeper keeper = nullptr);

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
    // Where screenshots go; the player's folder when no pictures folder is known.
    void SetScreenshotFolders(std::optional<std::filesystem::path> pictures, std::filesystem::path fallback) {
        picturesFolder_ = std::move(pictures);
        fallbackFolder_ = std::move(fallback);
    }
    // Hands the window's place and size to the keeper when the player moved or resized it.
    void KeepWindowPlace();

    // The parts, for the tests and the curious.
    const SdlWindow& window() const { return window_; }
    const SdlSpeaker& speaker() const { return speaker_; }
    const SdlGamepads& gamepads() const { return gamepads_; }
    bool paused() const { return pause_.paused(); }
    bool overlayOpen() const { return overlay_.open(); }
    const Settings& settings() const { return settings_; }
    // Every line printed on the text screen, in order.
    const std::vector<std::string>& printedLines() const { return printed_; }
    // The screenshots written, in order, and the notice shown now ("" for none).
    const std::vector<std::filesystem::path>& screenshots() const { return screenshots_; }
    const std::string& notice() const { return notice_; }

protected:
    // Every retrace, the game's and the idle ones of a waiting loop alike, waits for the clock's
    // tick (taking events meanwhile), presents the frame and pumps the events.
    void OnRetrace(RetraceKind kind) override;
    uint8_t HeldKeys() override {
        flagsRead_ = true;
        return keys_.ReadKeyFlags();
    }
    bool NextTypedKey(TypedKey& key) override { return keys_.TakeKey(key); }

private:
    using Clock = RetraceClock::Clock;

    void PresentFrame();
    void PumpEvents();
    void HandleEvent(const SDL_Event& e);
    void HandleKeyDown(const SDL_Event& e);
    void HandlePadEvent(const SDL_Event& e);
    // Takes events until `deadline`, or sleeps until then when events cannot be waited for.
    void WaitUntil(Clock::time_point deadline);
    // While the game is held (paused, or the overlay open): the mark or the overlay shows, the
    // speaker is silent and nothing moves on. The clock starts afresh afterwards.
    void WaitWhileHeld();
    bool held() const { return pause_.paused() || overlay_.open(); }
    // A machine key or button: true when it was one.
    bool DoMachineAction(Action action, bool repeat);
    void OverlayKey(int position, bool repeat);
    void OverlayButton(int button);
    // The settings changed in the overlay, by F11 or by a volume key: applied, and kept.
    void SettingsChanged(const Settings& before);
    void ApplySettings();
    void TakeScreenshot();
    void ShowNotice(std::string text);
    // Hides the pointer in fullscreen or once it stood still a while; ends a notice whose time is up.
    void UpdateCursor();

    int videoMode_ = 3;
    Settings settings_;  // as they are this run
    Settings stored_;    // as the settings file holds them
    SettingsKeeper keeper_;
    SdlWindow window_;
    RetraceClock clock_;
    std::vector<std::string> printed_;
    KeyMapping keys_;
    PauseState pause_;
    SettingsOverlay overlay_;
    PadInitials padInitials_;
    // The game polled only the key buffer since the last retrace, and an idle retrace passed:
    // it waits for a typed key, and the d-pad enters initials.
    bool flagsRead_ = false, waitsForTyped_ = false;
    bool swallowText_ = false;  // the last key press was the machine's, so is the text it types
    std::string notice_;
    Clock::time_point noticeUntil_{};
    uint64_t overlayVersion_ = 0;
    Clock::time_point lastMouseMotion_ = Clock::now();
    std::optional<std::array<int, 4>> shownPlace_;  // x, y, w, h when the window was first shown
    std::optional<std::filesystem::path> picturesFolder_;
    std::filesystem::path fallbackFolder_ = ".";
    std::vector<std::filesystem::path> screenshots_;
    SdlGamepads gamepads_;
    SdlSpeaker speaker_;  // last, so that the sound closes first, as it opened last
};

}  // namespace pelko
