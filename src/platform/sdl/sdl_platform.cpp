// The SDL machine's running order: a retrace takes events until the clock's tick, presents the
// frame and pumps the events; key and gamepad events go to their mappings, window events to the
// window and the pause. A loop that waits for a key sleeps in its idle retraces instead of
// spinning, and a paused game waits for the key that lets it go on.
#include "platform/sdl/sdl_platform.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <iostream>
#include <thread>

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
              Same(kPosRightCtrl, SDL_SCANCODE_RCTRL) && Same(kPosPause, SDL_SCANCODE_PAUSE));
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
        // The sound device and the gamepads are opened when the game first shows its picture:
        // a program that stops at a start-up check never probes them, nor says there is none.
        speaker_.Open();
        gamepads_.Open();
    } else {
        window_.Hide();
        keys_.ReleaseAll();
        gamepads_.ReleaseAll();
        // The text screen has no pause: hiding the window takes its focus, and nothing could
        // let the pause go.
        pause_.Release();
    }
}

void SdlPlatform::PresentFrame() {
    if (frame() && videoMode_ == 16) window_.Present(*frame(), pause_.paused());
}

void SdlPlatform::OnRetrace(RetraceKind) {
    WaitUntil(clock_.next());
    clock_.Advance(RetraceClock::Clock::now());
    PresentFrame();
    PumpEvents();
    WaitWhilePaused();
    speaker_.Rest();
}

void SdlPlatform::WaitUntil(RetraceClock::Clock::time_point deadline) {
    using Clock = RetraceClock::Clock;
    // SDL waits for events only by polling every millisecond while joysticks are plugged in;
    // then a plain sleep to the tick is cheaper, and the events wait for the retrace.
    const bool canWait = window_.isOpen() && gamepads_.count() == 0;
    for (Clock::time_point now = Clock::now(); now < deadline; now = Clock::now()) {
        const auto ms = std::chrono::floor<std::chrono::milliseconds>(deadline - now).count();
        if (!canWait || ms < 1) {
            std::this_thread::sleep_until(deadline);
            return;
        }
        SDL_Event e;
        if (SDL_WaitEventTimeout(&e, static_cast<int>(ms))) HandleEvent(e);
    }
}

// The game stands still in here: no retrace ticks, no sound, the paused mark over the picture.
// The clock starts afresh afterwards, so that no burst of retraces follows.
void SdlPlatform::WaitWhilePaused() {
    if (!pause_.paused()) return;
    if (videoMode_ != 16) {
        pause_.Release();  // the pause belongs to the graphics window
        return;
    }
    speaker_.Hold(true);
    while (pause_.paused()) {
        PresentFrame();
        if (gamepads_.count() > 0) {
            // With joysticks plugged in SDL would poll every millisecond: look each retrace.
            std::this_thread::sleep_for(clock_.period());
            PumpEvents();
            continue;
        }
        SDL_Event e;
        // Woken twice a second even without events, so that gamepads plugged in are seen.
        if (SDL_WaitEventTimeout(&e, 500)) HandleEvent(e);
    }
    speaker_.Hold(false);
    clock_.Restart(RetraceClock::Clock::now());
    PresentFrame();
}

void SdlPlatform::PumpEvents() {
    if (!window_.isOpen()) return;
    SDL_Event e;
    while (SDL_PollEvent(&e)) HandleEvent(e);
}

void SdlPlatform::HandleEvent(const SDL_Event& e) {
    switch (e.type) {
        case SDL_QUIT:
            pause_.Release();
            keys_.CloseRequested();
            break;
        case SDL_WINDOWEVENT:
            switch (e.window.event) {
                case SDL_WINDOWEVENT_FOCUS_LOST:
                    // The key and button releases will go to another window.
                    keys_.FocusLost();
                    gamepads_.ReleaseAll();
                    keys_.SetPadBits(0);
                    if (videoMode_ == 16) pause_.Hold();
                    break;
                case SDL_WINDOWEVENT_MINIMIZED:
                    if (videoMode_ == 16) pause_.Hold();
                    break;
                case SDL_WINDOWEVENT_CLOSE:
                    pause_.Release();
                    keys_.CloseRequested();
                    break;
                case SDL_WINDOWEVENT_SHOWN:
                case SDL_WINDOWEVENT_EXPOSED:
                case SDL_WINDOWEVENT_RESIZED:
                case SDL_WINDOWEVENT_SIZE_CHANGED:
                case SDL_WINDOWEVENT_MAXIMIZED:
                case SDL_WINDOWEVENT_RESTORED:
                case SDL_WINDOWEVENT_DISPLAY_CHANGED:
                    window_.Invalidate();  // paint again
                    break;
                default:
                    break;
            }
            break;
        case SDL_RENDER_TARGETS_RESET:
        case SDL_RENDER_DEVICE_RESET:
            window_.Invalidate();
            break;
        case SDL_KEYDOWN:
            HandleKeyDown(e);
            break;
        case SDL_KEYUP:
            keys_.Release(e.key.keysym.scancode);
            break;
        case SDL_TEXTINPUT:
            if (pause_.LetsTextThrough()) keys_.Type(e.text.text);
            break;
        case SDL_CONTROLLERBUTTONDOWN:
            if (videoMode_ == 16 && pause_.Press(false)) break;  // the button that resumes goes no further
            [[fallthrough]];
        case SDL_CONTROLLERBUTTONUP:
        case SDL_CONTROLLERAXISMOTION:
        case SDL_CONTROLLERDEVICEADDED:
        case SDL_CONTROLLERDEVICEREMOVED: {
            PadPress press;
            if (gamepads_.Handle(e, press)) {
                if (press.quit) keys_.RequestQuit();
                if (press.typed) keys_.PushTyped(*press.typed);
            }
            keys_.SetPadBits(gamepads_.HeldBits());
            break;
        }
        default:
            break;
    }
}

void SdlPlatform::HandleKeyDown(const SDL_Event& e) {
    const KeyDown key = KeyDownOf(e.key);
    // The window's own keys work paused or not, and neither pause nor resume.
    if (IsWindowKey(key)) {
        if (keys_.Press(key) == WindowKey::kToggleFullscreen) window_.ToggleFullscreen();
        return;
    }
    if (videoMode_ == 16 && pause_.Press(key.position == kPosPause, key.repeat)) return;  // the pause's own key
    keys_.Press(key);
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
