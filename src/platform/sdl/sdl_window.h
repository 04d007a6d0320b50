// The window and its picture: the renderer chosen for the machine, the 640 x 350 display as a
// texture, shown letterboxed at 4:3, sharp at any size, windowed or fullscreen.
#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/parts/sharp_scaler.h"
#include "platform/platform.h"
#include "platform/sdl/window_options.h"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Texture;

namespace pelko {

// Where the picture goes in the window's drawable area, in pixels.
struct PictureRect {
    int x = 0, y = 0, w = 0, h = 0;
    friend bool operator==(const PictureRect&, const PictureRect&) = default;
};

// The largest 4:3 rectangle that fits an output of `outW` x `outH`, centred; the rest of the
// output stays black. With `wholeMultiples`, the picture is the largest whole multiple of its
// plain 640 x 480 that fits (the plain fit when not even that does).
PictureRect FitPicture(int outW, int outH, bool wholeMultiples = false);

// How the 640 x 350 picture reaches a picture rectangle of `w` x `h`: first by the largest whole
// multiple across and down that fits (each pixel copied, so every pixel gets the same size),
// then smoothly by what is left, less than twice (so a stroke one pixel wide comes out equally
// strong wherever it lies). A whole multiple both ways needs no smooth step.
struct SharpScale {
    int timesX = 1, timesY = 1;  // the whole multiples (at least 1)
    bool smooth = false;         // the rest is scaled smoothly
    friend bool operator==(const SharpScale&, const SharpScale&) = default;
};
SharpScale SharpScaleFor(int w, int h);

// Whether an OpenGL renderer name (GL_RENDERER) is that of a driver that draws with the
// processor, where the plain framebuffer is several times cheaper.
bool IsSoftwareGl(std::string name);

// What the machine draws over its copy of the picture besides the paused mark (the settings
// overlay, a notice): a drawing over 640 x 350 pixels of 0xAARRGGBB, `pitch` pixels a row,
// and a count that moves whenever what it draws changes.
struct PictureOverlay {
    std::function<void(uint32_t* argb, int pitch)> draw;
    uint64_t version = 0;
};

class SdlWindow {
public:
    SdlWindow() = default;
    explicit SdlWindow(const WindowSettings& settings) : options_(settings) {}
    explicit SdlWindow(const WindowOptions& options) : options_(WithOptions({}, options)) {}
    ~SdlWindow();
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;

    // Opens the video system, a hidden window and its renderer, once; true when that worked,
    // otherwise the reason went to standard error.
    bool Open();
    bool isOpen() const { return open_; }

    void Show();
    void Hide();
    void ToggleFullscreen();
    void SetFullscreen(bool on);
    // Whole multiples of the picture only, with black borders; or sharp scaling to any size.
    void SetIntegerScale(bool on);
    // Shows or hides the mouse pointer over the window.
    void ShowCursor(bool shown);
    // The window's place and size on the desktop (in the desktop's units), when it is open.
    bool Place(int& x, int& y, int& w, int& h) const;
    // The window needs painting again although the picture did not change (exposed, resized).
    void Invalidate() {
        needsPaint_ = true;
        wholePaint_ = true;
    }
    // Shows the frame, with the paused mark over it when `paused`, and `overlay` over that.
    // The picture is made again and sent to the renderer only when the frame's change count
    // moved (or the mark or the overlay came, went or changed); the window is painted only
    // then, or when it needs painting again.
    void Present(const Frame& frame, bool paused = false, const PictureOverlay* overlay = nullptr);
    // Whether the window shows `frame` as it is now, with nothing left to paint.
    bool UpToDate(const Frame& frame) const {
        return uploadedFrame_ == &frame && uploadedChanges_ == frame.changes && !uploadedPaused_ && !uploadedOverlay_ &&
               !needsPaint_;
    }
    // The window's icon: `size` x `size` pixels, 4 bytes each (red, green, blue, alpha).
    void SetIcon(std::vector<uint8_t> rgba, int size);

    // Leaves the scaling to the renderer even without a GPU (for the tests, which have none).
    void ScaleWithRenderer() { software_ = false; }

    bool shown() const;
    bool fullscreen() const;
    // How many times a picture was made and sent, and the window painted (for the tests).
    long uploads() const { return uploads_; }
    long paints() const { return paints_; }
    // The window's drawable pixels as last painted, 0xAARRGGBB row after row; empty when
    // they cannot be read.
    std::vector<uint32_t> ReadOutput(int& w, int& h) const;

private:
    bool CreateWindowAndRenderer(bool softwareOnly);
    void DestroyWindowAndRenderer();
    void Close();
    void Upload(const Frame& frame, bool paused, const PictureOverlay* overlay);
    // Adds picture rows [from, to) to those to paint again.
    void MarkChangedRows(int from, int to);
    // The output bands to scale and paint again for the picture rows marked since the last
    // paint, at an output `height` rows high: each run of marked rows, merged where they meet.
    std::vector<SharpScaler::RowSpan> ChangedBands(int height) const;
    void Paint();
    SDL_Texture* Intermediate(int w, int h);
    // The software path: the picture scaled by the processor into a texture of the window's
    // picture size, shown pixel for pixel; false when the picture is too small for that.
    bool PaintScaledByProcessor(const PictureRect& dst);

    WindowSettings options_;
    bool tried_ = false, open_ = false;
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    SDL_Texture* texture_ = nullptr;       // the 640 x 350 picture, pixel for pixel
    SDL_Texture* intermediate_ = nullptr;  // the picture at whole multiples, smoothed from there
    int intermediateW_ = 0, intermediateH_ = 0;
    // Without a GPU the picture is kept here and scaled by the processor into `scaled_`.
    bool software_ = false;
    std::vector<uint32_t> picture_;
    // The palette, blanking, display start and row stride the picture was made with: while
    // they stay, only the rows the display wrote since are made again.
    std::array<uint8_t, 16> shownPalette_{};
    bool shownBlanked_ = false;
    int shownStart_ = 0, shownStride_ = 0;
    // The picture rows changed since the window was last painted; the whole window is painted
    // when `wholePaint_`, or when the picture's place changed.
    std::array<bool, kWindowHeight> changedRows_{};
    bool anyChangedRow_ = false;
    bool wholePaint_ = true;
    PictureRect paintedFit_;
    bool textureStale_ = false;  // the picture changed since it was last sent to `texture_`
    SDL_Texture* scaled_ = nullptr;
    int scaledW_ = 0, scaledH_ = 0;
    SharpScaler scaler_;
    // What the texture holds: the frame and its change count, and whether the mark is on it.
    const Frame* uploadedFrame_ = nullptr;
    uint64_t uploadedChanges_ = 0;
    bool uploadedPaused_ = false;
    bool uploadedOverlay_ = false;
    uint64_t uploadedOverlayVersion_ = 0;
    bool needsPaint_ = true;
    bool cursorShown_ = true;
    long uploads_ = 0, paints_ = 0;
    std::vector<uint8_t> icon_;
    int iconSize_ = 0;
};

}  // namespace pelko
