// The SDL machine's running order: a retrace takes events until the clock's tick, presents the
// frame and pumps the events; key and gamepad events go to the machine's own keys, the
// settings overlay, the pause or the mappings, window events to the window and the pause. A
// loop that waits for a key sleeps in its idle retraces instead of spinning, and a held game
// (paused, or in the settings overlay) waits until it may go on.
#include "platform/sdl/sdl_platform.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <iostream>
#include <thread>

#include "platform/parts/pad_mapping.h"
#include "platform/sdl/screenshot_file.h"

namespace pelko {

namespace {

// The key mapping's positions are SDL's scan codes: both are USB HID usage codes.
constexpr bool Same(KeyPosition ours, SDL_Scancode sdl) { return static_cast<int>(ours) == static_cast<int>(sdl); }
static_assert(Same(kPosA, SDL_SCANCODE_A) && Same(kPosD, SDL_SCANCODE_D) && Same(kPosW, SDL_SCANCODE_W));
static_assert(Same(kPosEnter, SDL_SCANCODE_RETURN) && Same(kPosEsc, SDL_SCANCODE_ESCAPE) &&
              Same(kPosBackspace, SDL_SCANCODE_BACKSPACE) && Same(kPosTab, SDL_SCANCODE_TAB) &&
              Same(kPosSpace, SDL_SCANCODE_SPACE));
static_assert(Same(kPosF1, SDL_SCANCODE_F1) && Same(kPosF10, SDL_SCANCODE_F10) && Same(kPosF11, SDL_SCANCODE_F11) &&
              Same(kPosF12, SDL_SCANCODE_F12) && Same(kPosPageUp, SDL_SCANCODE_PAGEUP) &&
              Same(kPosPageDown, SDL_SCANCODE_PAGEDOWN));
static_assert(Same(kPosRight, SDL_SCANCODE_RIGHT) && Same(kPosLeft, SDL_SCANCODE_LEFT) &&
              Same(kPosDown, SDL_SCANCODE_DOWN) && Same(kPosUp, SDL_SCANCODE_UP) &&
              Same(kPosKeypadEnter, SDL_SCANCODE_KP_ENTER));
static_assert(Same(kPosLeftCtrl, SDL_SCANCODE_LCTRL) && Same(kPosLeftShift, SDL_SCANCODE_LSHIFT) &&
              Same(kPosRightCtrl, SDL_SCANCODE_RCTRL) && Same(kPosPause, SDL_SCANCODE_PAUSE));
static_assert(KeyMapping::kPositions == static_cast<int>(SDL_NUM_SCANCODES));

// How long a notice shows, and how long a still mouse pointer stays over a window.
constexpr auto kNoticeTime = std::chrono::seconds(1);
constexpr auto kCursorTime = std::chrono::seconds(2);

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

SdlPlatform::SdlPlatform(const Settings& stored, std::optional<WindowSettings> window, SettingsKeeper keeper)
    : settings_(stored), stored_(stored), keeper_(std::move(keeper)), window_(window ? *window : stored.window) {
    if (window) settings_.window = *window;
    keys_.SetBindings(settings_.bindings);
    gamepads_.SetBindings(settings_.bindings);
    speaker_.SetVolume(settings_.volume);
}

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
        if (!shownPlace_) {
            std::array<int, 4> place{};
            if (window_.Place(place[0], place[1], place[2], place[3])) shownPlace_ = place;
        }
    } else {
        window_.Hide();
        keys_.ReleaseAll();
        gamepads_.ReleaseAll();
        // The text screen has no pause nor overlay: hiding the window takes its focus, and
        // nothing could let them go.
        pause_.Release();
        overlay_.Close();
    }
}

void SdlPlatform::PresentFrame() {
    if (!frame() || videoMode_ != 16) return;
    const bool lastLetter = padInitials_.shownLast().has_value();
    PictureOverlay drawing;
    if (overlay_.open() || !notice_.empty() || lastLetter) {
        drawing.version = overlayVersion_;
        drawing.draw = [this](uint32_t* argb, int pitch) {
            if (overlay_.open()) {
                DrawSettingsOverlay(overlay_, settings_, argb, pitch);
                return;
            }
            if (const auto last = padInitials_.shownLast())
                DrawNotice(std::string("LAST LETTER ") + *last + "  - A OR RIGHT: TAKE IT", argb, pitch);
            else
                DrawNotice(notice_, argb, pitch);
        };
    }
    const bool mark = pause_.paused() && settings_.window.pauseMark && !overlay_.open();
    window_.Present(*frame(), mark, drawing.draw ? &drawing : nullptr);
}

void SdlPlatform::OnRetrace(RetraceKind kind) {
    // Idle retraces with only the key buffer read in between: the game waits at a prompt.
    waitsForTyped_ = kind == RetraceKind::kIdle && !flagsRead_;
    flagsRead_ = false;
    if (!waitsForTyped_ && (padInitials_.accepted() > 0 || padInitials_.shownLast())) {
        padInitials_.Reset();
        ++overlayVersion_;
    }
    WaitUntil(clock_.next());
    clock_.Advance(Clock::now());
    UpdateCursor();
    PresentFrame();
    PumpEvents();
    WaitWhileHeld();
    speaker_.Rest();
}

void SdlPlatform::WaitUntil(Clock::time_point deadline) {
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

// The game stands still in here: no retrace ticks, no sound, the paused mark or the overlay
// over the picture. The clock starts afresh afterwards, so that no burst of retraces follows.
void SdlPlatform::WaitWhileHeld() {
    if (!held()) return;
    if (videoMode_ != 16) {
        pause_.Release();  // the pause and the overlay belong to the graphics window
        overlay_.Close();
        return;
    }
    speaker_.Hold(true);
    while (held()) {
        UpdateCursor();
        PresentFrame();
        if (gamepads_.count() > 0 || !notice_.empty()) {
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
    // Buttons let go while the overlay had them count as let go for the game too.
    keys_.SetPadBits(gamepads_.HeldBits());
    clock_.Restart(Clock::now());
    UpdateCursor();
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
            overlay_.Close();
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
                    overlay_.Close();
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
        case SDL_MOUSEMOTION:
            lastMouseMotion_ = Clock::now();
            UpdateCursor();
            break;
        case SDL_KEYDOWN:
            HandleKeyDown(e);
            break;
        case SDL_KEYUP:
            keys_.Release(e.key.keysym.scancode);
            break;
        case SDL_TEXTINPUT: {
            // Text follows the press that typed it: the machine's keys and the overlay's type
            // nothing, nor does the key that resumes a paused game.
            const bool through = pause_.LetsTextThrough() && !swallowText_ && !overlay_.open();
            swallowText_ = false;
            if (through) {
                keys_.Type(e.text.text);
                padInitials_.Reset();  // the keyboard took over the entry
            }
            break;
        }
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP:
        case SDL_CONTROLLERAXISMOTION:
        case SDL_CONTROLLERDEVICEADDED:
        case SDL_CONTROLLERDEVICEREMOVED:
            HandlePadEvent(e);
            break;
        default:
            break;
    }
}

void SdlPlatform::HandleKeyDown(const SDL_Event& e) {
    const KeyDown key = KeyDownOf(e.key);
    if (overlay_.open()) {
        if (keys_.IsFullscreenKey(key) && !overlay_.waiting()) {
            DoMachineAction(Action::kFullscreen, key.repeat);
            ++overlayVersion_;
        } else {
            OverlayKey(key.position, key.repeat);
        }
        return;
    }
    // The machine's own keys work paused or not, and neither pause nor resume.
    const std::optional<Action> machine =
        keys_.IsFullscreenKey(key) ? Action::kFullscreen : settings_.bindings.MachineActionOfKey(key.position);
    if (machine && *machine != Action::kPause) {
        DoMachineAction(*machine, key.repeat);
        swallowText_ = true;
        return;
    }
    swallowText_ = false;
    if (videoMode_ == 16 && pause_.Press(machine.has_value(), key.repeat)) return;  // the pause's own key
    keys_.Press(key);
}

void SdlPlatform::HandlePadEvent(const SDL_Event& e) {
    if (e.type == SDL_CONTROLLERBUTTONDOWN) {
        const int button = e.cbutton.button;
        // A press the machine takes goes no further: the mapping never sees it held.
        if (overlay_.open()) {
            OverlayButton(button);
            return;
        }
        const std::optional<Action> machine = settings_.bindings.MachineActionOfButton(button);
        if (machine && *machine != Action::kPause) {
            DoMachineAction(*machine, false);
            return;
        }
        if (videoMode_ == 16 && pause_.Press(machine.has_value())) return;  // the button that resumes
        if (waitsForTyped_ && videoMode_ == 16) {
            std::vector<TypedKey> typed;
            if (padInitials_.Press(button, typed)) {
                for (const TypedKey& k : typed) keys_.PushTyped(k);
                ++overlayVersion_;
                return;
            }
        }
    }
    PadPress press;
    if (gamepads_.Handle(e, press)) {
        if (press.quit) keys_.RequestQuit();
        if (press.typed) keys_.PushTyped(*press.typed);
    }
    if (!overlay_.open()) keys_.SetPadBits(gamepads_.HeldBits());
}

bool SdlPlatform::DoMachineAction(Action action, bool repeat) {
    const Settings before = settings_;
    switch (action) {
        case Action::kFullscreen:
            if (repeat) return true;
            settings_.window.fullscreen = !window_.fullscreen();
            SettingsChanged(before);
            return true;
        case Action::kSettings:
            if (repeat || videoMode_ != 16) return true;
            overlay_.Open();
            ++overlayVersion_;
            return true;
        case Action::kScreenshot:
            if (!repeat) TakeScreenshot();
            return true;
        case Action::kVolumeDown:
        case Action::kVolumeUp: {
            const int step = action == Action::kVolumeUp ? SettingsOverlay::kVolumeStep : -SettingsOverlay::kVolumeStep;
            settings_.volume = std::clamp(settings_.volume + step, 0, Settings::kMaxVolume);
            SettingsChanged(before);
            ShowNotice("VOLUME " + std::to_string(settings_.volume));
            return true;
        }
        default:
            return false;
    }
}

void SdlPlatform::OverlayKey(int position, bool repeat) {
    const Settings before = settings_;
    swallowText_ = true;
    if (overlay_.waiting()) {
        if (position == kPosEsc)
            overlay_.Input(OverlayInput::kBack, settings_);
        else if (!repeat)
            overlay_.TakeKey(position, settings_);
    } else {
        switch (position) {
            case kPosUp:
                overlay_.Input(OverlayInput::kUp, settings_);
                break;
            case kPosDown:
                overlay_.Input(OverlayInput::kDown, settings_);
                break;
            case kPosLeft:
                overlay_.Input(OverlayInput::kLeft, settings_);
                break;
            case kPosRight:
                overlay_.Input(OverlayInput::kRight, settings_);
                break;
            case kPosEnter:
            case kPosKeypadEnter:
            case kPosSpace:
                if (!repeat) overlay_.Input(OverlayInput::kChoose, settings_);
                break;
            case kPosEsc:
            case kPosBackspace:
                overlay_.Input(OverlayInput::kBack, settings_);
                break;
            default: {
                const auto machine = settings_.bindings.MachineActionOfKey(position);
                if (machine == Action::kSettings && !repeat)
                    overlay_.Close();
                else if (machine && *machine != Action::kSettings && *machine != Action::kPause)
                    DoMachineAction(*machine, repeat);
                break;
            }
        }
    }
    ++overlayVersion_;
    SettingsChanged(before);
}

void SdlPlatform::OverlayButton(int button) {
    const Settings before = settings_;
    if (overlay_.waiting()) {
        if (button == kPadGuide)
            overlay_.Input(OverlayInput::kBack, settings_);
        else
            overlay_.TakeButton(button, settings_);
    } else {
        switch (button) {
            case kPadUp:
                overlay_.Input(OverlayInput::kUp, settings_);
                break;
            case kPadDown:
                overlay_.Input(OverlayInput::kDown, settings_);
                break;
            case kPadLeft:
                overlay_.Input(OverlayInput::kLeft, settings_);
                break;
            case kPadRight:
                overlay_.Input(OverlayInput::kRight, settings_);
                break;
            case kPadA:
            case kPadStart:
                overlay_.Input(OverlayInput::kChoose, settings_);
                break;
            case kPadB:
            case kPadBack:
            case kPadGuide:
                overlay_.Input(OverlayInput::kBack, settings_);
                break;
            default:
                if (settings_.bindings.MachineActionOfButton(button) == Action::kSettings) overlay_.Close();
                break;
        }
    }
    ++overlayVersion_;
    SettingsChanged(before);
}

// What the player changed goes into the settings the file holds, field by field: an option
// of the command line that the player did not touch stays this run's alone.
void SdlPlatform::SettingsChanged(const Settings& before) {
    const Settings stored = stored_;
    if (settings_.bindings != before.bindings) stored_.bindings = settings_.bindings;
    if (settings_.volume != before.volume) stored_.volume = settings_.volume;
    const WindowSettings &now = settings_.window, &was = before.window;
    if (now.fullscreen != was.fullscreen) stored_.window.fullscreen = now.fullscreen;
    if (now.integerScale != was.integerScale) stored_.window.integerScale = now.integerScale;
    if (now.pauseMark != was.pauseMark) stored_.window.pauseMark = now.pauseMark;
    ApplySettings();
    if (!(stored_ == stored) && keeper_) keeper_(stored_);
}

void SdlPlatform::ApplySettings() {
    keys_.SetBindings(settings_.bindings);
    gamepads_.SetBindings(settings_.bindings);
    speaker_.SetVolume(settings_.volume);
    window_.SetIntegerScale(settings_.window.integerScale);
    window_.SetFullscreen(settings_.window.fullscreen);
    UpdateCursor();
}

void SdlPlatform::KeepWindowPlace() {
    std::array<int, 4> place{};
    if (!shownPlace_ || window_.fullscreen() || !window_.Place(place[0], place[1], place[2], place[3])) return;
    if (place == *shownPlace_) return;
    stored_.window.placed = true;
    stored_.window.x = place[0];
    stored_.window.y = place[1];
    stored_.window.width = place[2];
    stored_.window.height = place[3];
    shownPlace_ = place;
    if (keeper_) keeper_(stored_);
}

// The picture as the display shows it, without the paused mark or the overlay.
void SdlPlatform::TakeScreenshot() {
    if (!frame() || videoMode_ != 16) return;
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    std::string error;
    std::optional<std::filesystem::path> path;
    if (picturesFolder_) path = WriteScreenshot(*frame(), *picturesFolder_, local, error);
    if (!path) path = WriteScreenshot(*frame(), fallbackFolder_, local, error);
    if (!path) {
        std::cerr << "PELKO100: no screenshot: " << error << "\n";
        ShowNotice("NO SCREENSHOT: SEE THE TERMINAL");
        return;
    }
    screenshots_.push_back(*path);
    std::cerr << "PELKO100: screenshot " << path->string() << "\n";
    ShowNotice("SCREENSHOT " + path->filename().string());
}

void SdlPlatform::ShowNotice(std::string text) {
    notice_ = std::move(text);
    noticeUntil_ = Clock::now() + kNoticeTime;
    ++overlayVersion_;
}

// The pointer hides in fullscreen, and over a window once it has stood still a while; the
// notice goes once its second is over (both looked at each retrace).
void SdlPlatform::UpdateCursor() {
    const Clock::time_point now = Clock::now();
    if (!notice_.empty() && now >= noticeUntil_) {
        notice_.clear();
        ++overlayVersion_;
    }
    window_.ShowCursor(!window_.fullscreen() && now - lastMouseMotion_ < kCursorTime);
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
