// The window and its picture: the renderer chosen for the machine, the 640 x 350 display as a
// texture, shown letterboxed at 4:3 with crisp pixels, windowed or fullscreen.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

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

// Whether an OpenGL renderer name (GL_RENDERER) is that of a driver that draws with the
// processor, where the plain framebuffer is several times cheaper.
bool IsSoftwareGl(std::string name);

class SdlWindow {
public:
    SdlWindow() = default;
    explicit SdlWindow(const WindowOptions& options) : options_(options) {}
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
    // The window needs painting again although the picture did not change (exposed, resized).
    void Invalidate() { needsPresent_ = true; }
    // Shows the frame; an unchanged picture is not sent again unless the window needs repainting.
    void Present(const Frame& frame);

    bool shown() const;
    bool fullscreen() const;

private:
    bool CreateWindowAndRenderer(bool softwareOnly);
    void DestroyWindowAndRenderer();
    void Close();

    WindowOptions options_;
    bool tried_ = false, open_ = false;
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    SDL_Texture* texture_ = nullptr;
    std::vector<uint32_t> lastShown_;  // the last picture presented, to skip unchanged frames
    bool needsPresent_ = true;
};

}  // namespace pelko
