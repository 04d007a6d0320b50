// The window: which renderer draws it, the display texture, sharp scaling, letterboxing and
// fullscreen.
#include "platform/sdl/sdl_window.h"

#include <SDL.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <iostream>

#include "platform/frame.h"
#include "platform/parts/paused_mark.h"
#include "platform/sdl/sdl_speaker.h"

namespace pelko {

namespace {

constexpr int kDisplayW = kWindowWidth, kDisplayH = kWindowHeight;
// The display fills a 4:3 screen: each pixel is 1.37 times as tall as it is wide.
constexpr int kAspectW = 640, kAspectH = 480;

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
    for (const auto& entry : std::filesystem::directory_iterator("/dev/dri", ec)) {
        const std::string name = entry.path().filename().string();
        if (name.starts_with("renderD") || name.starts_with("card")) return true;
    }
    return false;
#else
    return true;
#endif
}

}  // namespace

PictureRect FitPicture(int outW, int outH, bool wholeMultiples) {
    PictureRect r;
    const int times = std::min(outW / kAspectW, outH / kAspectH);
    if (wholeMultiples && times >= 1) {
        r.w = times * kAspectW;
        r.h = times * kAspectH;
    } else if (static_cast<long>(outW) * kAspectH <= static_cast<long>(outH) * kAspectW) {
        r.w = outW;
        r.h = static_cast<int>(std::lround(static_cast<double>(outW) * kAspectH / kAspectW));
    } else {
        r.h = outH;
        r.w = static_cast<int>(std::lround(static_cast<double>(outH) * kAspectW / kAspectH));
    }
    r.x = (outW - r.w) / 2;
    r.y = (outH - r.h) / 2;
    return r;
}

SharpScale SharpScaleFor(int w, int h) {
    SharpScale s;
    s.timesX = std::max(1, w / kDisplayW);
    s.timesY = std::max(1, h / kDisplayH);
    s.smooth = w != s.timesX * kDisplayW || h != s.timesY * kDisplayH;
    return s;
}

bool IsSoftwareGl(std::string name) {
    if (name.empty()) return false;
    for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    for (const char* soft : {"llvmpipe", "softpipe", "swrast", "software", "gdi generic"})
        if (name.find(soft) != std::string::npos) return true;
    return false;
}

SdlWindow::~SdlWindow() { Close(); }

bool SdlWindow::Open() {
    if (tried_) return open_;
    tried_ = true;
    // While SDL looks for a window system, the libraries it tries print their own complaints
    // (a missing XDG_RUNTIME_DIR, say) on standard error; SDL's answer says what matters.
    int started = -1;
    WithStandardErrorSilenced([&] { started = SDL_InitSubSystem(SDL_INIT_VIDEO); });
    if (started != 0) {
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
    const bool framebufferOnly = !chosenByUser && !HasGpuDevice();
    if (framebufferOnly) SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    if (!CreateWindowAndRenderer(framebufferOnly)) {
        Close();
        return false;
    }
    if (!chosenByUser && !framebufferOnly && IsSoftwareGl(GlRendererName())) {
        DestroyWindowAndRenderer();
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        if (!CreateWindowAndRenderer(true)) {
            Close();
            return false;
        }
    }
    SDL_StartTextInput();
    open_ = true;
    return true;
}

bool SdlWindow::CreateWindowAndRenderer(bool softwareOnly) {
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");
    SDL_SetHint(SDL_HINT_WINDOWS_DPI_AWARENESS, "permonitorv2");
    // Twice the 4:3 size when the desktop has room for it, else the plain size.
    int w = kAspectW, h = kAspectH;
    SDL_Rect usable;
    if (options_.width > 0 && options_.height > 0) {
        w = options_.width;
        h = options_.height;
    } else if (SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.w >= 2 * kAspectW &&
               usable.h >= 2 * kAspectH + 64) {
        w *= 2;
        h *= 2;
    }
    const int x = options_.placed ? options_.x : static_cast<int>(SDL_WINDOWPOS_CENTERED);
    const int y = options_.placed ? options_.y : static_cast<int>(SDL_WINDOWPOS_CENTERED);
    window_ = SDL_CreateWindow("PELKO100", x, y, w, h,
                               SDL_WINDOW_HIDDEN | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI |
                                   (options_.fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0));
    if (!window_) {
        std::cerr << "PELKO100: cannot open a window: " << SDL_GetError() << "\n";
        return false;
    }
    SDL_SetWindowMinimumSize(window_, kAspectW / 2, kAspectH / 2);
    // With vsync the renderer hands each picture over at the display's refresh; the retrace
    // clock keeps its own 60 Hz all the same.
    const Uint32 vsync = options_.vsync ? SDL_RENDERER_PRESENTVSYNC : 0;
    renderer_ = SDL_CreateRenderer(window_, -1, (softwareOnly ? SDL_RENDERER_SOFTWARE : 0) | vsync);
    if (!renderer_ && vsync) renderer_ = SDL_CreateRenderer(window_, -1, softwareOnly ? SDL_RENDERER_SOFTWARE : 0);
    if (!renderer_) {
        std::cerr << "PELKO100: cannot draw in the window: " << SDL_GetError() << "\n";
        return false;
    }
    texture_ =
        SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, kDisplayW, kDisplayH);
    if (!texture_) {
        std::cerr << "PELKO100: cannot create the display texture: " << SDL_GetError() << "\n";
        return false;
    }
    SDL_SetTextureScaleMode(texture_, SDL_ScaleModeNearest);
    SDL_SetTextureBlendMode(texture_, SDL_BLENDMODE_NONE);
    SDL_RendererInfo info;
    software_ = SDL_GetRendererInfo(renderer_, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE);
    if (iconSize_ > 0) SetIcon(icon_, iconSize_);
    uploadedFrame_ = nullptr;
    Invalidate();
    return true;
}

void SdlWindow::DestroyWindowAndRenderer() {
    if (intermediate_) SDL_DestroyTexture(intermediate_);
    intermediate_ = nullptr;
    intermediateW_ = intermediateH_ = 0;
    if (scaled_) SDL_DestroyTexture(scaled_);
    scaled_ = nullptr;
    scaledW_ = scaledH_ = 0;
    if (texture_) SDL_DestroyTexture(texture_);
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
    texture_ = nullptr;
    renderer_ = nullptr;
    window_ = nullptr;
}

void SdlWindow::Close() {
    DestroyWindowAndRenderer();
    if (SDL_WasInit(SDL_INIT_VIDEO)) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void SdlWindow::Show() {
    if (!window_) return;
    SDL_ShowWindow(window_);
    SDL_RaiseWindow(window_);
    Invalidate();
}

void SdlWindow::Hide() {
    if (window_) SDL_HideWindow(window_);
}

bool SdlWindow::shown() const { return window_ && (SDL_GetWindowFlags(window_) & SDL_WINDOW_SHOWN); }

bool SdlWindow::fullscreen() const {
    return window_ && (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) == SDL_WINDOW_FULLSCREEN_DESKTOP;
}

void SdlWindow::ToggleFullscreen() {
    if (!window_) return;
    SDL_SetWindowFullscreen(window_, fullscreen() ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
    Invalidate();
}

void SdlWindow::SetFullscreen(bool on) {
    if (window_ && on != fullscreen()) ToggleFullscreen();
}

void SdlWindow::SetIntegerScale(bool on) {
    if (on == options_.integerScale) return;
    options_.integerScale = on;
    Invalidate();
}

void SdlWindow::ShowCursor(bool shown) {
    if (!window_ || shown == cursorShown_) return;
    cursorShown_ = shown;
    SDL_ShowCursor(shown ? SDL_ENABLE : SDL_DISABLE);
}

bool SdlWindow::Place(int& x, int& y, int& w, int& h) const {
    if (!window_) return false;
    SDL_GetWindowPosition(window_, &x, &y);
    SDL_GetWindowSize(window_, &w, &h);
    return true;
}

void SdlWindow::SetIcon(std::vector<uint8_t> rgba, int size) {
    if (size <= 0 || rgba.size() != static_cast<size_t>(size) * size * 4) return;
    icon_ = std::move(rgba);
    iconSize_ = size;
    if (!window_) return;
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormatFrom(icon_.data(), size, size, 32, size * 4, SDL_PIXELFORMAT_RGBA32);
    if (!surface) return;
    SDL_SetWindowIcon(window_, surface);
    SDL_FreeSurface(surface);
}

void SdlWindow::Present(const Frame& frame, bool paused, const PictureOverlay* overlay) {
    if (!renderer_ || !texture_) return;
    const bool overlaid = overlay && overlay->draw;
    if (uploadedFrame_ != &frame || uploadedChanges_ != frame.changes || uploadedPaused_ != paused ||
        uploadedOverlay_ != overlaid || (overlaid && uploadedOverlayVersion_ != overlay->version))
        Upload(frame, paused, overlaid ? overlay : nullptr);
    if (!needsPaint_) return;
    Paint();
}

// The picture as the screen shows it, with the paused mark over it: into the texture, or
// without a GPU into the picture the processor scales.
void SdlWindow::Upload(const Frame& frame, bool paused, const PictureOverlay* overlay) {
    if (software_) {
        // With the same palette, blanking, display start and stride, and no paused mark (it dims
        // everything), only the rows that show plane rows the display wrote since the last
        // picture are coloured, scaled and painted again; anything else makes it all.
        std::array<uint8_t, 16> palette{};
        if (frame.palette) std::copy_n(frame.palette, palette.size(), palette.begin());
        const bool sameLook = !picture_.empty() && uploadedFrame_ == &frame && frame.palette &&
                              palette == shownPalette_ && frame.blanked == shownBlanked_ &&
                              frame.displayStart == shownStart_ && frame.stride == shownStride_ && !paused &&
                              !uploadedPaused_ && !overlay && !uploadedOverlay_;
        if (!sameLook) {
            picture_.resize(static_cast<size_t>(kDisplayW) * kDisplayH);
            ComposeWindowArgb(frame, picture_.data(), kDisplayW);
            MarkChangedRows(0, kDisplayH);
        } else if (!frame.blanked && frame.plane) {
            const std::array<uint32_t, kPaletteSize> colours = PaletteColours(frame.palette, PixelLayout::kArgbWords);
            for (int r = 0; r < kDisplayH;) {
                if (!WindowRowChangedSince(frame, r, uploadedChanges_)) {
                    ++r;
                    continue;
                }
                const int from = r;
                while (r < kDisplayH && WindowRowChangedSince(frame, r, uploadedChanges_)) ++r;
                ComposeWindowRows(frame, from, r, colours, &picture_[static_cast<size_t>(from) * kDisplayW], kDisplayW);
                MarkChangedRows(from, r);
            }
        }
        if (paused) DrawPausedMark(picture_.data(), kDisplayW);
        if (overlay) overlay->draw(picture_.data(), kDisplayW);
        shownPalette_ = palette;
        shownBlanked_ = frame.blanked;
        shownStart_ = frame.displayStart;
        shownStride_ = frame.stride;
        textureStale_ = true;  // sent to the texture only when the renderer scales it
    } else {
        void* pixels;
        int pitch;
        if (SDL_LockTexture(texture_, nullptr, &pixels, &pitch) != 0) return;
        uint32_t* argb = static_cast<uint32_t*>(pixels);
        ComposeWindowArgb(frame, argb, pitch / 4);
        if (paused) DrawPausedMark(argb, pitch / 4);
        if (overlay) overlay->draw(argb, pitch / 4);
        SDL_UnlockTexture(texture_);
    }
    uploadedFrame_ = &frame;
    uploadedChanges_ = frame.changes;
    uploadedPaused_ = paused;
    uploadedOverlay_ = overlay != nullptr;
    uploadedOverlayVersion_ = overlay ? overlay->version : 0;
    needsPaint_ = true;
    ++uploads_;
}

// The target texture of the whole multiples, `w` x `h`, made when the size changes; null when
// the renderer cannot draw into textures.
SDL_Texture* SdlWindow::Intermediate(int w, int h) {
    if (intermediate_ && intermediateW_ == w && intermediateH_ == h) return intermediate_;
    if (intermediate_) SDL_DestroyTexture(intermediate_);
    intermediate_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
    intermediateW_ = intermediate_ ? w : 0;
    intermediateH_ = intermediate_ ? h : 0;
    if (intermediate_) {
        SDL_SetTextureScaleMode(intermediate_, SDL_ScaleModeLinear);
        SDL_SetTextureBlendMode(intermediate_, SDL_BLENDMODE_NONE);
    }
    return intermediate_;
}

bool SdlWindow::PaintScaledByProcessor(const PictureRect& fit) {
    const SDL_Rect dst{fit.x, fit.y, fit.w, fit.h};
    if (dst.w < kDisplayW || dst.h < kDisplayH || picture_.empty()) return false;
    if (!scaled_ || scaledW_ != dst.w || scaledH_ != dst.h) {
        if (scaled_) SDL_DestroyTexture(scaled_);
        scaled_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, dst.w, dst.h);
        scaledW_ = scaled_ ? dst.w : 0;
        scaledH_ = scaled_ ? dst.h : 0;
        if (!scaled_) return false;
        SDL_SetTextureBlendMode(scaled_, SDL_BLENDMODE_NONE);
        wholePaint_ = true;
    }
    // The processor's renderer draws into the window's own pixels, which keep what was painted
    // last: after a change of a few rows (a ship moving) only the window rows made from them
    // are scaled and copied again, band by band. Anything else that asks for paint (a new
    // window, exposed, resized, fullscreen) paints it all.
    const bool whole = wholePaint_ || fit != paintedFit_;
    const std::vector<SharpScaler::RowSpan> bands =
        whole ? std::vector<SharpScaler::RowSpan>{{0, dst.h}} : ChangedBands(dst.h);
    changedRows_.fill(false);
    anyChangedRow_ = false;
    wholePaint_ = false;
    paintedFit_ = fit;
    if (bands.empty()) return true;  // the picture was made again just as it was
    for (const SharpScaler::RowSpan& rows : bands) {
        const SDL_Rect band{0, rows.first, dst.w, rows.end - rows.first};
        void* pixels;
        int pitch;
        if (SDL_LockTexture(scaled_, &band, &pixels, &pitch) != 0) {
            wholePaint_ = true;
            return false;
        }
        scaler_.ScaleRows(picture_.data(), kDisplayW, kDisplayH, kDisplayW, static_cast<uint32_t*>(pixels), dst.w,
                          dst.h, pitch / 4, rows);
        SDL_UnlockTexture(scaled_);
        const SDL_Rect to{dst.x, dst.y + band.y, dst.w, band.h};
        SDL_RenderCopy(renderer_, scaled_, &band, &to);
    }
    if (whole) {
        // Only the bars around the picture are cleared: the processor's time goes on pixels seen.
        int outW = 0, outH = 0;
        SDL_GetRendererOutputSize(renderer_, &outW, &outH);
        const SDL_Rect bars[] = {{0, 0, outW, dst.y},
                                 {0, dst.y + dst.h, outW, outH - dst.y - dst.h},
                                 {0, dst.y, dst.x, dst.h},
                                 {dst.x + dst.w, dst.y, outW - dst.x - dst.w, dst.h}};
        SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
        for (const SDL_Rect& bar : bars)
            if (bar.w > 0 && bar.h > 0) SDL_RenderFillRect(renderer_, &bar);
    }
    SDL_RenderPresent(renderer_);
    return true;
}

std::vector<SharpScaler::RowSpan> SdlWindow::ChangedBands(int height) const {
    std::vector<SharpScaler::RowSpan> bands;
    if (!anyChangedRow_) return bands;
    for (int r = 0; r < kDisplayH;) {
        if (!changedRows_[r]) {
            ++r;
            continue;
        }
        const int from = r;
        while (r < kDisplayH && changedRows_[r]) ++r;
        const SharpScaler::RowSpan rows = SharpScaler::OutputRows(kDisplayH, height, from, r);
        if (rows.empty()) continue;
        if (!bands.empty() && rows.first <= bands.back().end)
            bands.back().end = std::max(bands.back().end, rows.end);
        else
            bands.push_back(rows);
    }
    return bands;
}

// Sharp scaling: pixel copies up to the largest whole multiple that fits, then smoothly the
// rest of the way. Without target textures the picture is scaled smoothly in one step.
// Without a GPU the processor does it in one pass, which costs less there.
void SdlWindow::Paint() {
    needsPaint_ = false;
    ++paints_;
    int outW = 0, outH = 0;
    SDL_GetRendererOutputSize(renderer_, &outW, &outH);
    const PictureRect fit = FitPicture(outW, outH, options_.integerScale);
    if (software_ && PaintScaledByProcessor(fit)) return;
    if (textureStale_) {
        SDL_UpdateTexture(texture_, nullptr, picture_.data(), kDisplayW * 4);
        textureStale_ = false;
    }
    const SharpScale scale = SharpScaleFor(fit.w, fit.h);
    SDL_Texture* source = texture_;
    SDL_SetTextureScaleMode(texture_, scale.smooth ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
    if (scale.smooth && (scale.timesX > 1 || scale.timesY > 1)) {
        if (SDL_Texture* whole = Intermediate(scale.timesX * kDisplayW, scale.timesY * kDisplayH);
            whole && SDL_SetRenderTarget(renderer_, whole) == 0) {
            SDL_SetTextureScaleMode(texture_, SDL_ScaleModeNearest);
            SDL_RenderCopy(renderer_, texture_, nullptr, nullptr);
            SDL_SetRenderTarget(renderer_, nullptr);
            source = whole;
        }
    }
    const SDL_Rect dst{fit.x, fit.y, fit.w, fit.h};
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    if (fit.w > 0 && fit.h > 0) SDL_RenderCopy(renderer_, source, nullptr, &dst);
    SDL_RenderPresent(renderer_);
}

void SdlWindow::MarkChangedRows(int from, int to) {
    std::fill(changedRows_.begin() + from, changedRows_.begin() + to, true);
    anyChangedRow_ = anyChangedRow_ || from < to;
}

std::vector<uint32_t> SdlWindow::ReadOutput(int& w, int& h) const {
    w = h = 0;
    if (!renderer_) return {};
    int outW = 0, outH = 0;
    if (SDL_GetRendererOutputSize(renderer_, &outW, &outH) != 0) return {};
    std::vector<uint32_t> pixels(static_cast<size_t>(outW) * outH);
    if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, pixels.data(), outW * 4) != 0) return {};
    w = outW;
    h = outH;
    return pixels;
}

}  // namespace pelko
