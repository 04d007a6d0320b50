// The SDL machine: a resizable window showing the 640 x 350 display at 4:3, retraces on a
// steady 60 Hz clock, the keyboard scanner's held-keys byte and the BIOS key buffer kept
// from key events, and the speaker's tone queue played by the sound device.
#include "platform/sdl/sdl_platform.h"

#include <SDL.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <filesystem>
#include <iostream>
#include <thread>

#include "platform/frame.h"

namespace pelko {

namespace {

constexpr int kDisplayW = 640, kDisplayH = 350;
// The display fills a 4:3 screen: each pixel is 1.37 times as tall as it is wide.
constexpr int kAspectW = 640, kAspectH = 480;
// The clock rate of the tone lengths: ticks of 1/18.2 second.
constexpr double kTicksPerSecond = 18.2;
// A stall longer than this many retraces is not made up for: the clock starts afresh.
constexpr int kMaxCatchUp = 4;

// The held-keys bits (the scanner's byte) of each key of the default assignment.
uint8_t HeldBitsOf(SDL_Scancode sc) {
    switch (sc) {
        case SDL_SCANCODE_LEFT: case SDL_SCANCODE_A: return 1;     // turn anticlockwise
        case SDL_SCANCODE_RIGHT: case SDL_SCANCODE_D: return 2;    // turn clockwise
        case SDL_SCANCODE_DOWN: case SDL_SCANCODE_LSHIFT: return 4;  // shield and tractor beam
        case SDL_SCANCODE_UP: case SDL_SCANCODE_W: return 8;       // thrust
        case SDL_SCANCODE_SPACE: case SDL_SCANCODE_LCTRL: case SDL_SCANCODE_RCTRL: return 16;  // fire
        case SDL_SCANCODE_RETURN: case SDL_SCANCODE_KP_ENTER: return 32;  // continue
        default: return 0;
    }
}

// What a key that types no text puts into the key buffer, as the BIOS would: control
// characters with their scan codes, cursor and function keys as 0 plus a scan code.
bool BufferCodeOf(SDL_Scancode sc, TypedKey& key) {
    switch (sc) {
        case SDL_SCANCODE_ESCAPE: key = {27, 0x01}; return true;
        case SDL_SCANCODE_BACKSPACE: key = {8, 0x0E}; return true;
        case SDL_SCANCODE_RETURN: case SDL_SCANCODE_KP_ENTER: key = {13, 0x1C}; return true;
        case SDL_SCANCODE_TAB: key = {9, 0x0F}; return true;
        case SDL_SCANCODE_UP: key = {0, kScanUp}; return true;
        case SDL_SCANCODE_DOWN: key = {0, kScanDown}; return true;
        case SDL_SCANCODE_LEFT: key = {0, kScanLeft}; return true;
        case SDL_SCANCODE_RIGHT: key = {0, kScanRight}; return true;
        default: break;
    }
    if (sc >= SDL_SCANCODE_F1 && sc <= SDL_SCANCODE_F10) {
        key = {0, static_cast<uint8_t>(kScanF1 + (sc - SDL_SCANCODE_F1))};
        return true;
    }
    return false;
}

// Names of OpenGL drivers that draw with the processor: with one of these the plain
// framebuffer path is several times cheaper than going through OpenGL.
bool IsSoftwareGl(std::string name) {
    if (name.empty()) return false;
    for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    for (const char* soft : {"llvmpipe", "softpipe", "swrast", "software", "gdi generic"})
        if (name.find(soft) != std::string::npos) return true;
    return false;
}

#if defined(_WIN32)
#define PELKO_GL_CALL __stdcall
#else
#define PELKO_GL_CALL
#endif

// The GL_RENDERER string of the renderer's current OpenGL context, or "".
std::string GlRendererName() {
    using GetString = const unsigned char*(PELKO_GL_CALL*)(unsigned int);
    constexpr unsigned int kGlRenderer = 0x1F01;
    if (!SDL_GL_GetCurrentContext()) return "";
    auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    if (!getString) return "";
    const unsigned char* s = getString(kGlRenderer);
    return s ? reinterpret_cast<const char*>(s) : "";
}

// Whether the machine shows any GPU device. Only Linux tells this cheaply (its DRM device
// nodes); elsewhere a GPU is assumed and the OpenGL driver's name decides.
bool HasGpuDevice() {
#if defined(__linux__)
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator("/dev/dri", ec))
        if (entry.path().filename().string().rfind("renderD", 0) == 0 || entry.path().filename().string().rfind("card", 0) == 0)
            return true;
    return false;
#else
    return true;
#endif
}

void AudioCallback(void* user, Uint8* stream, int len) {
    static_cast<ToneQueue*>(user)->Render(reinterpret_cast<int16_t*>(stream), len / 2);
}

}  // namespace

SdlPlatform::SdlPlatform()
    : period_(std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / kRetraceHz))) {
    nextTick_ = Clock::now() + period_;
    OpenSound();
}

SdlPlatform::~SdlPlatform() {
    if (audioDevice_) {
        SDL_CloseAudioDevice(audioDevice_);
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
    CloseDisplay();
}

// ---- Sound -------------------------------------------------------------------------------

void SdlPlatform::OpenSound() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        std::cerr << "PELKO100: no sound: " << SDL_GetError() << "\n";
        return;
    }
    SDL_AudioSpec want{}, have{};
    want.freq = kSampleRate;
    want.format = AUDIO_S16SYS;
    want.channels = 1;
    want.samples = 512;  // about 11 ms a buffer: tones start with little delay
    want.callback = AudioCallback;
    tones_ = std::make_unique<ToneQueue>(kSampleRate);
    want.userdata = tones_.get();
    audioDevice_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (audioDevice_ == 0) {
        std::cerr << "PELKO100: no sound device, playing silently: " << SDL_GetError() << "\n";
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        tones_.reset();
        return;
    }
    SDL_PauseAudioDevice(audioDevice_, 0);
}

void SdlPlatform::QueueTone(double frequency, double ticks) {
    if (!audioDevice_) return;
    SDL_LockAudioDevice(audioDevice_);
    if (ticks <= 0)
        tones_->Silence();
    else
        tones_->Add(frequency, ticks / kTicksPerSecond);
    SDL_UnlockAudioDevice(audioDevice_);
}

bool SdlPlatform::tonesPlaying() const {
    if (!audioDevice_) return false;
    SDL_LockAudioDevice(audioDevice_);
    bool playing = tones_->queuedSamples() > 0;
    SDL_UnlockAudioDevice(audioDevice_);
    return playing;
}

// ---- Display -----------------------------------------------------------------------------

bool SdlPlatform::OpenDisplay() {
    if (videoTried_) return videoOk_;
    videoTried_ = true;
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        std::cerr << "PELKO100: cannot open a display: " << SDL_GetError() << "\n";
        return false;
    }
    // Without a window system SDL falls back to drivers that show nothing; unless asked for
    // by name, that is no display.
    const char* driver = SDL_GetCurrentVideoDriver();
    if (!SDL_getenv("SDL_VIDEODRIVER") && driver &&
        (SDL_strcmp(driver, "offscreen") == 0 || SDL_strcmp(driver, "dummy") == 0)) {
        std::cerr << "PELKO100: cannot open a display: no window system found (is DISPLAY or WAYLAND_DISPLAY set?)\n";
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return false;
    }
    // Pick the renderer: the GPU's when there is one. Without a GPU, OpenGL is drawn by the
    // processor at several times the cost in time and memory of the plain framebuffer, so:
    // no GPU device at all means the framebuffer straight away (OpenGL is never loaded);
    // otherwise OpenGL is tried, and dropped when its driver turns out to draw in software
    // (a virtual display). SDL_RENDER_DRIVER, when set, decides instead.
    const bool chosenByUser = SDL_getenv("SDL_RENDER_DRIVER") != nullptr;
    if (!chosenByUser && !HasGpuDevice()) SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    if (!CreateWindowAndRenderer(!chosenByUser && !HasGpuDevice())) {
        CloseDisplay();
        return false;
    }
    if (!chosenByUser && HasGpuDevice() && IsSoftwareGl(GlRendererName())) {
        SDL_DestroyTexture(texture_);
        SDL_DestroyRenderer(renderer_);
        SDL_DestroyWindow(window_);
        texture_ = nullptr;
        renderer_ = nullptr;
        window_ = nullptr;
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        if (!CreateWindowAndRenderer(true)) {
            CloseDisplay();
            return false;
        }
    }
    SDL_StartTextInput();
    videoOk_ = true;
    return true;
}

bool SdlPlatform::CreateWindowAndRenderer(bool softwareOnly) {
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");
    SDL_SetHint(SDL_HINT_WINDOWS_DPI_AWARENESS, "permonitorv2");
    // Twice the 4:3 size when the desktop has room for it, else the plain size.
    int w = kAspectW, h = kAspectH;
    SDL_Rect usable;
    if (SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.w >= 2 * kAspectW && usable.h >= 2 * kAspectH + 64) {
        w *= 2;
        h *= 2;
    }
    window_ = SDL_CreateWindow("PELKO100", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h,
                               SDL_WINDOW_HIDDEN | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window_) {
        std::cerr << "PELKO100: cannot open a window: " << SDL_GetError() << "\n";
        return false;
    }
    SDL_SetWindowMinimumSize(window_, kAspectW / 2, kAspectH / 2);
    renderer_ = SDL_CreateRenderer(window_, -1, softwareOnly ? SDL_RENDERER_SOFTWARE : 0);
    if (!renderer_) {
        std::cerr << "PELKO100: cannot draw in the window: " << SDL_GetError() << "\n";
        return false;
    }
    SDL_RendererInfo info;
    rendererName_ = SDL_GetRendererInfo(renderer_, &info) == 0 ? info.name : "?";
    texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, kDisplayW, kDisplayH);
    if (!texture_) {
        std::cerr << "PELKO100: cannot create the display texture: " << SDL_GetError() << "\n";
        return false;
    }
    SDL_SetTextureScaleMode(texture_, SDL_ScaleModeNearest);
    SDL_SetTextureBlendMode(texture_, SDL_BLENDMODE_NONE);
    needsPresent_ = true;
    return true;
}

void SdlPlatform::CloseDisplay() {
    if (texture_) SDL_DestroyTexture(texture_);
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
    texture_ = nullptr;
    renderer_ = nullptr;
    window_ = nullptr;
    if (SDL_WasInit(SDL_INIT_VIDEO)) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void SdlPlatform::SetVideoMode(int mode) {
    videoMode_ = mode;
    if (mode == 16 && !OpenDisplay()) return;
    if (!window_) return;
    if (mode == 16) {
        SDL_ShowWindow(window_);
        SDL_RaiseWindow(window_);
        needsPresent_ = true;
    } else {
        SDL_HideWindow(window_);
        std::fill(std::begin(heldBits_), std::end(heldBits_), 0);
    }
}

bool SdlPlatform::windowShown() const { return window_ && (SDL_GetWindowFlags(window_) & SDL_WINDOW_SHOWN); }

bool SdlPlatform::fullscreen() const {
    return window_ && (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) == SDL_WINDOW_FULLSCREEN_DESKTOP;
}

void SdlPlatform::ToggleFullscreen() {
    if (!window_) return;
    SDL_SetWindowFullscreen(window_, fullscreen() ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
    needsPresent_ = true;
}

// Converts the frame to the texture and shows it, letterboxed at 4:3 with crisp pixels.
// An unchanged picture is not sent again unless the window needs repainting.
void SdlPlatform::Present(bool force) {
    if (!renderer_ || !texture_ || !frame_ || videoMode_ != 16) return;
    void* pixels;
    int pitch;
    if (SDL_LockTexture(texture_, nullptr, &pixels, &pitch) != 0) return;
    uint32_t* argb = static_cast<uint32_t*>(pixels);
    ComposeWindowArgb(*frame_, argb, pitch / 4);
    bool changed = force || needsPresent_ || lastShown_.size() != static_cast<size_t>(kDisplayW) * kDisplayH;
    if (!changed) {
        for (int r = 0; r < kDisplayH && !changed; ++r)
            changed = !std::equal(argb + static_cast<long>(r) * (pitch / 4), argb + static_cast<long>(r) * (pitch / 4) + kDisplayW,
                                  lastShown_.begin() + static_cast<long>(r) * kDisplayW);
    }
    if (changed) {
        lastShown_.resize(static_cast<size_t>(kDisplayW) * kDisplayH);
        for (int r = 0; r < kDisplayH; ++r)
            std::copy(argb + static_cast<long>(r) * (pitch / 4), argb + static_cast<long>(r) * (pitch / 4) + kDisplayW,
                      lastShown_.begin() + static_cast<long>(r) * kDisplayW);
    }
    SDL_UnlockTexture(texture_);
    if (!changed) return;
    needsPresent_ = false;
    int outW = 0, outH = 0;
    SDL_GetRendererOutputSize(renderer_, &outW, &outH);
    // The largest 4:3 rectangle that fits, centred; the rest stays black.
    SDL_Rect dst;
    if (static_cast<long>(outW) * kAspectH <= static_cast<long>(outH) * kAspectW) {
        dst.w = outW;
        dst.h = static_cast<int>(std::lround(static_cast<double>(outW) * kAspectH / kAspectW));
    } else {
        dst.h = outH;
        dst.w = static_cast<int>(std::lround(static_cast<double>(outH) * kAspectW / kAspectH));
    }
    dst.x = (outW - dst.w) / 2;
    dst.y = (outH - dst.h) / 2;
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    SDL_RenderCopy(renderer_, texture_, nullptr, &dst);
    SDL_RenderPresent(renderer_);
}

// ---- Retrace clock -----------------------------------------------------------------------

void SdlPlatform::AdvanceTick() {
    nextTick_ += period_;
    // After a long stall the missed retraces are dropped rather than rushed through.
    Clock::time_point now = Clock::now();
    if (now - nextTick_ > kMaxCatchUp * period_) nextTick_ = now + period_;
}

void SdlPlatform::WaitForTick() {
    std::this_thread::sleep_until(nextTick_);
    AdvanceTick();
}

void SdlPlatform::Retrace() {
    pollsSinceRetrace_ = 0;
    WaitForTick();
    Present(false);
    PumpEvents();
}

// A loop waiting for a key polls without retraces: once it has polled long enough, each poll
// sleeps until an event arrives or the next retrace tick, which also keeps the window painted.
void SdlPlatform::IdlePoll() {
    if (++pollsSinceRetrace_ < kIdlePolls) return;
    if (!videoOk_) {
        WaitForTick();
        return;
    }
    Clock::time_point now = Clock::now();
    if (now < nextTick_) {
        int ms = static_cast<int>(std::chrono::ceil<std::chrono::milliseconds>(nextTick_ - now).count());
        SDL_Event e;
        if (SDL_WaitEventTimeout(&e, std::max(1, ms))) HandleEvent(e);
    }
    if (Clock::now() >= nextTick_) {
        AdvanceTick();
        Present(false);
    }
    PumpEvents();
}

// ---- Keyboard ----------------------------------------------------------------------------

void SdlPlatform::PumpEvents() {
    if (!videoOk_) return;
    SDL_Event e;
    while (SDL_PollEvent(&e)) HandleEvent(e);
}

void SdlPlatform::PushKey(TypedKey key, bool always) {
    if (keyBuffer_.size() < kKeyBufferSize || always) keyBuffer_.push_back(key);
}

void SdlPlatform::HandleEvent(const SDL_Event& e) {
    switch (e.type) {
        case SDL_QUIT:
            // Closing the window is the quit key; the Esc in the buffer also ends a prompt
            // that reads only typed keys.
            quitRequested_ = true;
            PushKey({27, 0x01}, true);
            break;
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
                std::fill(std::begin(heldBits_), std::end(heldBits_), 0);  // key releases go elsewhere now
                tappedBits_ = 0;
            } else if (e.window.event == SDL_WINDOWEVENT_CLOSE) {
                quitRequested_ = true;
                PushKey({27, 0x01}, true);
            } else
                needsPresent_ = true;  // exposed, resized, moved: paint again
            break;
        case SDL_KEYDOWN: {
            const SDL_Scancode sc = e.key.keysym.scancode;
            const bool alt = (e.key.keysym.mod & KMOD_ALT) != 0;
            // Window conveniences, not the game's: fullscreen on F11 and Alt+Enter.
            if (sc == SDL_SCANCODE_F11 || (alt && (sc == SDL_SCANCODE_RETURN || sc == SDL_SCANCODE_KP_ENTER))) {
                if (!e.key.repeat) ToggleFullscreen();
                break;
            }
            if (sc == SDL_SCANCODE_ESCAPE) quitRequested_ = true;
            // A key whose letter is S, Y or N types and is never held: those letters toggle
            // the sound and answer the prompts.
            const SDL_Keycode sym = e.key.keysym.sym;
            if (!e.key.repeat && sc < 512 && sym != SDLK_s && sym != SDLK_y && sym != SDLK_n) {
                heldBits_[sc] = HeldBitsOf(sc);
                // A tap shorter than a frame is still seen once: the game reads the byte only
                // a few times a frame, and a quick press of fire or continue must not get lost.
                tappedBits_ |= heldBits_[sc];
            }
            TypedKey key;
            if (BufferCodeOf(sc, key)) PushKey(key);
            break;
        }
        case SDL_KEYUP:
            if (e.key.keysym.scancode < 512) heldBits_[e.key.keysym.scancode] = 0;
            break;
        case SDL_TEXTINPUT:
            // Typed characters; the BIOS buffer holds single bytes, so only ASCII gets through.
            for (const char* p = e.text.text; *p; ++p) {
                unsigned char c = static_cast<unsigned char>(*p);
                if (c >= 32 && c < 127) PushKey({c, 0});
            }
            break;
        default:
            break;
    }
}

uint8_t SdlPlatform::ReadKeyFlags() {
    IdlePoll();
    uint8_t flags = 0x80;  // the scanner is always resident here
    for (uint8_t b : heldBits_) flags |= b;
    flags |= tappedBits_;
    tappedBits_ = 0;
    if (quitRequested_) flags |= 0x40;
    return flags;
}

bool SdlPlatform::TakeKey(TypedKey& key) {
    IdlePoll();
    if (keyBuffer_.empty()) return false;
    key = keyBuffer_.front();
    keyBuffer_.pop_front();
    pollsSinceRetrace_ = 0;  // the wait is over: the polls that follow are the game's own
    return true;
}

// ---- Text screen and clock ---------------------------------------------------------------

void SdlPlatform::PrintLine(const std::string& line) { std::cout << line << '\n' << std::flush; }

void SdlPlatform::ClearTextScreen() {
    if (isatty(STDOUT_FILENO)) std::cout << "\x1b[2J\x1b[H" << std::flush;
}

uint64_t SdlPlatform::TimeOfDaySeed() {
    return static_cast<uint64_t>(std::chrono::system_clock::now().time_since_epoch().count());
}

}  // namespace pelko
