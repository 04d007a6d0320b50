// The machine in a browser page: the canvas stands in for the EGA adapter, the page's key
// events, on-screen touch controls and gamepads for the keyboard scanner and its BIOS buffer,
// a Web Audio square wave for the PC speaker. The game's waiting loops block; the page gets its
// turns while the program sleeps (the build makes the game's code resumable), at each retrace
// and while a loop polls keys. A paused game waits in its retrace until a key, a tap or a
// button lets it go on.
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/parts/browser_pads.h"
#include "platform/parts/key_mapping.h"
#include "platform/parts/pad_mapping.h"
#include "platform/parts/pause_state.h"
#include "platform/parts/retrace_clock.h"
#include "platform/parts/tone_schedule.h"
#include "platform/platform.h"
#include "platform/web/kept_file.h"

struct EmscriptenKeyboardEvent;
struct EmscriptenFocusEvent;

namespace pelko {

class WebPlatform : public Platform {
public:
    // The longest the program runs without giving the page a turn, in milliseconds: key
    // events and painting happen only in those turns.
    static constexpr double kLongestRunMs = 50;
    // The held-keys bits the page's on-screen controls may hold.
    static constexpr int kTouchBits = kKeyLeft | kKeyRight | kKeyShield | kKeyThrust | kKeyFire | kKeyContinue;

    WebPlatform();
    ~WebPlatform() override;

    // A file of the game folder that is kept in the browser's storage: restored now, and
    // stored after every retrace at which its bytes changed.
    void KeepFile(KeptFile file);
    // The program has ended: the last changes are kept and the page is told.
    void Ended(int status);

    // The page's on-screen controls (see page_input.cpp): the bits they hold now, a key they
    // type, the quit key, and a tap anywhere, which lets a pause go (true: the tap was the
    // pause's own and goes no further).
    void HoldTouchBits(int bits);
    void TypeFromPage(TypedKey key);
    void QuitFromPage();
    bool TapFromPage();

    int GetVideoMode() override { return videoMode_; }
    void SetVideoMode(int mode) override;
    bool IsColourDisplay() override { return hasCanvas_; }
    bool HasEga() override { return hasCanvas_; }
    void PrintLine(const std::string& line) override;
    void ClearTextScreen() override;
    void QueueTone(double frequency, double ticks) override;
    uint64_t TimeOfDaySeed() override;

protected:
    // Every retrace, the game's and the idle ones of a waiting loop alike, sleeps until the
    // clock's tick (the page handles its events meanwhile), reads the gamepads, waits while the
    // game is paused, keeps the changed files and shows the frame.
    void OnRetrace(RetraceKind kind) override;
    uint8_t HeldKeys() override;
    bool NextTypedKey(TypedKey& key) override;

private:
    static int OnKeyDown(int type, const EmscriptenKeyboardEvent* e, void* self);
    static int OnKeyUp(int type, const EmscriptenKeyboardEvent* e, void* self);
    static int OnBlur(int type, const EmscriptenFocusEvent* e, void* self);

    // Sleeps for `ms` milliseconds, giving the page its turn.
    void Sleep(double ms);
    // While the game is paused (or its tab hidden) the program waits here: no time passes for
    // the game, the speaker is silent, the mark shows, and the clock starts afresh afterwards.
    void WaitWhilePaused();
    // Reads the gamepads; their presses go to the key mapping, or let a pause go.
    void ReadGamepads();
    // The held bits of the gamepads and the on-screen controls together.
    void UpdateHeldBits();
    // Shows the frame when the picture on the canvas is not already it; with the paused mark
    // over it when `paused`.
    bool PresentFrame(bool paused = false);
    void KeepFiles();
    // No loop keeps the page from its turn for long, waiting or not.
    void GiveTurnWhenDue();

    int videoMode_ = 3;
    bool hasCanvas_;
    RetraceClock clock_;
    double lastTurnMs_ = 0;
    KeyMapping keys_;
    PauseState pause_;
    PadMapping pads_;
    BrowserPads browserPads_;
    uint8_t touchBits_ = 0;
    bool waitingShown_ = false;  // what the page was last told: the game waits for a key
    ToneSchedule tones_;
    std::vector<KeptFile> kept_;
    // What the picture on the canvas was made with: the palette, blanking, display start and
    // stride; while they stay, only the rows the display wrote since are sent again.
    std::array<uint8_t, 16> shownPalette_{};
    bool shownBlanked_ = false;
    int shownStart_ = 0, shownStride_ = 0;
    bool shownAny_ = false;
    // The frame the canvas was last made from (null: the black of the text screen) and its
    // change count then.
    const Frame* shownSource_ = nullptr;
    uint64_t shownChanges_ = 0;
    std::vector<uint32_t> rgba_;  // the canvas's picture, R, G, B, A bytes
};

}  // namespace pelko
