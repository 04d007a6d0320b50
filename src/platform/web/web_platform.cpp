// The web machine's running order: a retrace, the game's or an idle one, sleeps until the
// clock's tick (the page handles its events meanwhile), keeps the changed files, and shows the
// frame. Key events come as
// callbacks while the program sleeps and only go to the key mapping.
#include "platform/web/web_platform.h"

#include <emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstring>

#include "platform/parts/browser_keys.h"
#include "platform/parts/paused_mark.h"
#include "platform/web/page_bridge.h"
#include "platform/web/page_input.h"

namespace pelko {

namespace {

BrowserKeyEvent EventOf(const EmscriptenKeyboardEvent& e) {
    return {e.code, e.key, e.repeat != 0, e.altKey != 0, e.ctrlKey != 0, e.metaKey != 0};
}

}  // namespace

WebPlatform::WebPlatform() : hasCanvas_(page::HasCanvas()), rgba_(kWindowWidth * kWindowHeight) {
    emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, true, &WebPlatform::OnKeyDown);
    emscripten_set_keyup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, true, &WebPlatform::OnKeyUp);
    emscripten_set_blur_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, true, &WebPlatform::OnBlur);
    SetPageInputTarget(this);
    lastTurnMs_ = emscripten_get_now();
}

// The page's events must not reach a machine that is gone.
WebPlatform::~WebPlatform() {
    emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, true, nullptr);
    emscripten_set_keyup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, true, nullptr);
    emscripten_set_blur_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, true, nullptr);
    SetPageInputTarget(nullptr);
}

int WebPlatform::OnKeyDown(int, const EmscriptenKeyboardEvent* e, void* self) {
    auto& p = *static_cast<WebPlatform*>(self);
    const BrowserKeyPress press = TranslateKeyPress(EventOf(*e));
    if (!press.forGame) return 0;
    // The page's own keys (fullscreen) work paused or not, and neither pause nor resume.
    if (IsWindowKey(press.down)) {
        if (p.keys_.Press(press.down) == WindowKey::kToggleFullscreen) page::ToggleFullscreen();
        return press.keepFromPage;
    }
    // The Pause key, and any key while paused, belong to the pause and type nothing.
    if (p.videoMode_ == 16 && p.pause_.Press(press.down.position == kPosPause, press.down.repeat)) return 1;
    p.keys_.Press(press.down);
    if (!press.text.empty()) p.keys_.Type(press.text);
    return press.keepFromPage;
}

int WebPlatform::OnKeyUp(int, const EmscriptenKeyboardEvent* e, void* self) {
    auto& p = *static_cast<WebPlatform*>(self);
    const BrowserKeyEvent event = EventOf(*e);
    p.keys_.Release(KeyPositionOfCode(event.code));
    return KeepsKeyRelease(event);
}

// The key releases go to another window now, and a page that is not the player's focus does
// not play on.
int WebPlatform::OnBlur(int, const EmscriptenFocusEvent*, void* self) {
    auto& p = *static_cast<WebPlatform*>(self);
    p.keys_.FocusLost();
    if (p.videoMode_ == 16) p.pause_.Hold();
    return 0;
}

void WebPlatform::HoldTouchBits(int bits) {
    touchBits_ = static_cast<uint8_t>(bits & kTouchBits);
    UpdateHeldBits();
}

void WebPlatform::TypeFromPage(TypedKey key) { keys_.PushTyped(key); }

void WebPlatform::QuitFromPage() {
    keys_.RequestQuit();
    keys_.PushTyped(kTypedEsc);
}

bool WebPlatform::TapFromPage() { return videoMode_ == 16 && pause_.paused() && pause_.Press(false); }

void WebPlatform::UpdateHeldBits() { keys_.SetPadBits(pads_.HeldBits() | touchBits_); }

void WebPlatform::ReadGamepads() {
    const BrowserPads::Changes changes = browserPads_.Update(page::ReadGamepads(), pads_, pause_.paused());
    if (pause_.paused()) {
        if (changes.anyDown) pause_.Press(false);  // the button that resumes goes no further
        return;
    }
    for (const PadPress& press : changes.presses) {
        if (press.quit) keys_.RequestQuit();
        if (press.typed) keys_.PushTyped(*press.typed);
    }
    UpdateHeldBits();
}

void WebPlatform::KeepFile(KeptFile file) {
    file.Restore();
    kept_.push_back(std::move(file));
}

void WebPlatform::KeepFiles() {
    bool changed = false;
    for (KeptFile& f : kept_) changed |= f.Update();
    if (changed) page::StoreKeptFiles();
}

void WebPlatform::Ended(int status) {
    KeepFiles();
    tones_.Silence();
    page::Silence();
    page::Ended(status);
}

void WebPlatform::SetVideoMode(int mode) {
    videoMode_ = mode;
    if (mode != 16) {
        keys_.ReleaseAll();
        pause_.Release();  // the text screen has no pause: nothing there could let it go
    }
    page::SetVideoMode(mode);
    PresentFrame();
}

void WebPlatform::Sleep(double ms) {
    emscripten_sleep(static_cast<unsigned>(std::max(0.0, std::ceil(ms))));
    lastTurnMs_ = emscripten_get_now();
}

void WebPlatform::WaitWhilePaused() {
    // A hidden tab pauses the game as a minimised window does; the text screen only waits.
    if (page::Hidden() && videoMode_ == 16) pause_.Hold();
    if (!pause_.paused() && !page::Hidden()) return;
    tones_.Silence();
    page::Silence();
    page::SetPaused(true);
    PresentFrame(pause_.paused());
    while (pause_.paused() || page::Hidden()) {
        Sleep(50);
        if (!page::Hidden()) ReadGamepads();
    }
    page::SetPaused(false);
    clock_.Restart(RetraceClock::Clock::now());
    shownAny_ = false;  // the mark goes
    PresentFrame();
}

void WebPlatform::OnRetrace(RetraceKind kind) {
    using Clock = RetraceClock::Clock;
    Sleep(std::chrono::duration<double, std::milli>(clock_.next() - Clock::now()).count());
    ReadGamepads();
    WaitWhilePaused();
    clock_.Advance(Clock::now());
    KeepFiles();
    const bool presented = PresentFrame();
    if (kind == RetraceKind::kGame) page::CountRetrace(presented);
    // The page offers its letter pad while the game waits for a key.
    const bool waiting = kind == RetraceKind::kIdle;
    if (waiting != waitingShown_) page::SetWaiting(waitingShown_ = waiting);
}

void WebPlatform::GiveTurnWhenDue() {
    if (emscripten_get_now() - lastTurnMs_ >= kLongestRunMs) Sleep(0);
}

bool WebPlatform::PresentFrame(bool paused) {
    if (!hasCanvas_) return false;
    Frame black;
    black.blanked = true;
    const Frame& picture = frame() && videoMode_ == 16 ? *frame() : black;
    if (paused) {
        // The mark goes over the page's own copy of the picture, never into the game's plane.
        ComposeWindowArgb(picture, rgba_.data(), kWindowWidth);
        DrawPausedMark(rgba_.data(), kWindowWidth);
        for (uint32_t& v : rgba_) v = (v & 0xFF00FF00u) | (v >> 16 & 0xFFu) | (v & 0xFFu) << 16;  // to R, G, B, A bytes
        page::Present(reinterpret_cast<const uint8_t*>(rgba_.data()), kWindowWidth, kWindowHeight, 0, kWindowHeight);
        shownAny_ = false;
        return true;
    }
    // Nothing drawn since the canvas was last made: the picture stands as it is.
    const Frame* source = &picture == &black ? nullptr : &picture;
    if (shownAny_ && source == shownSource_ && picture.changes == shownChanges_) return false;
    std::array<uint8_t, 16> palette{};
    if (picture.palette) std::memcpy(palette.data(), picture.palette, palette.size());
    const std::array<uint32_t, kPaletteSize> colours = PaletteColours(palette.data(), PixelLayout::kRgbaBytes);
    // With the same palette, blanking, display start and stride, only the rows that show plane
    // rows the display wrote since are coloured and sent; anything else sends the whole canvas.
    const bool sameLook = shownAny_ && source && source == shownSource_ && palette == shownPalette_ &&
                          picture.blanked == shownBlanked_ && picture.displayStart == shownStart_ &&
                          picture.stride == shownStride_;
    const bool dark = picture.blanked || !picture.plane;
    int first = 0, end = kWindowHeight;  // the canvas rows to send
    if (!sameLook) {
        if (dark)
            std::fill(rgba_.begin(), rgba_.end(), colours[0]);
        else
            ComposeWindowRows(picture, 0, kWindowHeight, colours, rgba_.data(), kWindowWidth);
    } else if (dark) {
        end = 0;
    } else {
        first = kWindowHeight;
        end = 0;
        for (int r = 0; r < kWindowHeight;) {
            if (!WindowRowChangedSince(picture, r, shownChanges_)) {
                ++r;
                continue;
            }
            const int from = r;
            while (r < kWindowHeight && WindowRowChangedSince(picture, r, shownChanges_)) ++r;
            ComposeWindowRows(picture, from, r, colours, &rgba_[static_cast<size_t>(from) * kWindowWidth],
                              kWindowWidth);
            first = std::min(first, from);
            end = r;
        }
    }
    shownSource_ = source;
    shownChanges_ = picture.changes;
    shownPalette_ = palette;
    shownBlanked_ = picture.blanked;
    shownStart_ = picture.displayStart;
    shownStride_ = picture.stride;
    shownAny_ = true;
    if (first >= end) return false;
    page::Present(reinterpret_cast<const uint8_t*>(rgba_.data()), kWindowWidth, kWindowHeight, first, end - first);
    return true;
}

uint8_t WebPlatform::HeldKeys() {
    GiveTurnWhenDue();
    return keys_.ReadKeyFlags();
}

bool WebPlatform::NextTypedKey(TypedKey& key) {
    GiveTurnWhenDue();
    return keys_.TakeKey(key);
}

void WebPlatform::PrintLine(const std::string& line) { page::PrintLine(line); }

// The page's text panel is the text screen, wiped as the adapter's would be.
void WebPlatform::ClearTextScreen() { page::ClearText(); }

void WebPlatform::QueueTone(double frequency, double ticks) {
    if (ticks == 0) {
        tones_.Silence();
        page::Silence();
        return;
    }
    const double now = page::AudioTime();
    if (now < 0) return;  // no sound until the player's first key or click
    switch (tones_.Add(now, frequency, ToneSeconds(ticks))) {
        case ToneSchedule::Change::kNone:
            break;
        case ToneSchedule::Change::kAppended:
            page::PlayTones(&tones_.tones().back(), 1, false);
            break;
        case ToneSchedule::Change::kRescheduled:
            page::PlayTones(tones_.tones().data(), static_cast<int>(tones_.tones().size()), true);
            break;
    }
}

uint64_t WebPlatform::TimeOfDaySeed() {
    return static_cast<uint64_t>(std::chrono::system_clock::now().time_since_epoch().count());
}

}  // namespace pelko
