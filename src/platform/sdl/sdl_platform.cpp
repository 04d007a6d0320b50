// The SDL machine's running order: a retrace waits for the clock's tick, presents the frame and
// pumps the events; key events go to the key mapping, window events to the window. A loop that
// waits for a key sleeps between retraces instead of spinning.
#include "platform/sdl/sdl_platform.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <iostream>

namespace pelko {

namespace {

// The key mapping's positions are SDL's scan codes: both are USB HID usage codes.
constexpr bool Same(KeyPosition ours, SDL_Scancode sdl) { return static_cast<int>(ours) == static_cast<int>(sdl); }
static_assert(Same(kPosA, SDL_SCANCODE_A) && Same(kPosD, SDL_SCANCODE_D) && Same(kPosW, SDL_SCANCODE_W));
static_assert(Same(kPosEnter, SDL_SCANCODE_RETURN) && Same(kPosEsc, SDL_SCANCODE_ESCAPE) &&
              Same(kPosBackspace, SDL_SCANCODE_BACKSPACE) && Same(kPosTab, SDL_SCANCODE_TAB) &&
              Same(kPosSpace, SDL_SCANCODE_SPACE));
static_assert(Same(kPosF1, SDL_SCANCODE_F1) && Same(kPosF10, SDL_SCANCODE_F10) && Same(kPosF11, SDL_SCANCODE_F11));
static_assert(Same(kPosRight, SDL_SCANCODE_RIGHT) && Same(kPosLeft, SDL_SCANCODE_LEFT) &&
              Same(kPosDown, SDL_SCANCODE_DOWN) && Same(kPosUp, SDL_SCANCODE_UP) &&
              Same(kPosKeypadEnter, SDL_SCANCODE_KP_ENTER));
static_assert(Same(kPosLeftCtrl, SDL_SCANCODE_LCTRL) && Same(kPosLeftShift, SDL_SCANCODE_LSHIFT) &&
              Same(kPosRightCtrl, SDL_SCANCODE_RCTRL));
static_assert(KeyMapping::kPositions == static_cast<int>(SDL_NUM_SCANCODES));

KeyDown KeyDownOf(const SDL_KeyboardEvent& e) {
    KeyDown key;
    key.position = e.keysym.scancode;
    // A key code without the scan-code mark is the character the key stands for.
    if (!(e.keysym.sym & SDLK_SCANCODE_MASK)) key.symbol = static_cast<char32_t>(e.keysym.sym);
    key.repeat = e.repeat != 0;
    key.alt = (e.keysym.mod & KMOD_ALT) != 0;
    return key;
}

}  // namespace

void SdlPlatform::SetVideoMode(int mode) {
    videoMode_ = mode;
    if (mode == 16 && !window_.Open()) return;
    if (!window_.isOpen()) return;
    if (mode == 16) {
        window_.Show();
        // The sound device is opened when the game first shows its picture: a program that
        // stops at a start-up check never probes it, nor says there is none.
        speaker_.Open();
    } else {
        window_.Hide();
        keys_.ReleaseAll();
    }
}

void SdlPlatform::PresentFrame() {
    if (frame_ && videoMode_ == 16) window_.Present(*frame_);
}

void SdlPlatform::Retrace() {
    pollsSinceRetrace_ = 0;
    clock_.Wait();
    PresentFrame();
    PumpEvents();
}

// A loop waiting for a key polls without retraces: once it has polled long enough, each poll
// sleeps until an event arrives or the next retrace tick, which also keeps the window painted.
void SdlPlatform::IdlePoll() {
    if (++pollsSinceRetrace_ < kIdlePolls) return;
    if (!window_.isOpen()) {
        clock_.Wait();
        return;
    }
    using Clock = RetraceClock::Clock;
    Clock::time_point now = Clock::now();
    if (now < clock_.next()) {
        const int ms = static_cast<int>(std::chrono::ceil<std::chrono::milliseconds>(clock_.next() - now).count());
        SDL_Event e;
        if (SDL_WaitEventTimeout(&e, std::max(1, ms))) HandleEvent(e);
    }
    now = Clock::now();
    if (now >= clock_.next()) {
        clock_.Advance(now);
        PresentFrame();
    }
    PumpEvents();
}

void SdlPlatform::PumpEvents() {
    if (!window_.isOpen()) return;
    SDL_Event e;
    while (SDL_PollEvent(&e)) HandleEvent(e);
}

void SdlPlatform::HandleEvent(const SDL_Event& e) {
    switch (e.type) {
        case SDL_QUIT:
            keys_.CloseRequested();
            break;
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST)
                keys_.FocusLost();
            else if (e.window.event == SDL_WINDOWEVENT_CLOSE)
                keys_.CloseRequested();
            else
                window_.Invalidate();  // exposed, resized, moved: paint again
            break;
        case SDL_KEYDOWN:
            if (keys_.Press(KeyDownOf(e.key)) == WindowKey::kToggleFullscreen) window_.ToggleFullscreen();
            break;
        case SDL_KEYUP:
            keys_.Release(e.key.keysym.scancode);
            break;
        case SDL_TEXTINPUT:
            keys_.Type(e.text.text);
            break;
        default:
            break;
    }
}

uint8_t SdlPlatform::ReadKeyFlags() {
    IdlePoll();
    return keys_.ReadKeyFlags();
}

bool SdlPlatform::TakeKey(TypedKey& key) {
    IdlePoll();
    if (!keys_.TakeKey(key)) return false;
    pollsSinceRetrace_ = 0;  // the wait is over: the polls that follow are the game's own
    return true;
}

// The text screen is the terminal the game was started from.
void SdlPlatform::PrintLine(const std::string& line) {
    std::cout << line << '\n' << std::flush;
    printed_.push_back(line);
}

// The text screen is the player's own terminal, which is never wiped: what the game printed
// stays readable after it ends.
void SdlPlatform::ClearTextScreen() {}

uint64_t SdlPlatform::TimeOfDaySeed() {
    return static_cast<uint64_t>(std::chrono::system_clock::now().time_since_epoch().count());
}

}  // namespace pelko
