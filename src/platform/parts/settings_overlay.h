// The settings overlay: a list the player moves through with the arrow keys or the d-pad,
// drawn by the machine over its own copy of the picture (never into the game's plane). On a
// function's line, Enter or A waits for the key or button that becomes its own; on the volume,
// scaling, fullscreen and pause-mark lines, left and right change the value. Esc, B, the
// settings key or the close line closes it. Pure C++ over the Settings.
#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "platform/parts/settings.h"

namespace pelko {

// What the player does in the overlay, by keyboard or pad alike.
enum class OverlayInput { kUp, kDown, kLeft, kRight, kChoose, kBack };

class SettingsOverlay {
public:
    // The lines: one per function, then these.
    enum Line : int {
        kVolumeLine = kActions,
        kScalingLine,
        kFullscreenLine,
        kPauseMarkLine,
        kDefaultsLine,
        kCloseLine,
        kLines,
    };
    // How much a step of left or right moves the volume.
    static constexpr int kVolumeStep = 10;

    bool open() const { return open_; }
    void Open();
    void Close() {
        open_ = false;
        waiting_ = false;
    }

    // A navigation input; it may change `settings`. The overlay closes itself on kBack, or
    // kChoose on the close line.
    void Input(OverlayInput input, Settings& settings);
    // While a function waits for its new key or button, the key or button pressed: it
    // becomes the function's one key (button). True when it was taken.
    bool TakeKey(int position, Settings& settings);
    bool TakeButton(int button, Settings& settings);

    int selected() const { return selected_; }
    // The function waiting for its new key or button, if any.
    std::optional<Action> waiting() const;

private:
    bool open_ = false;
    bool waiting_ = false;
    int selected_ = 0;
};

// Colours of the overlay (0xAARRGGBB).
inline constexpr uint32_t kOverlayGround = 0xFF000055u;
inline constexpr uint32_t kOverlayInk = 0xFFAAAAAAu;
inline constexpr uint32_t kOverlaySelected = 0xFFFFFF55u;
inline constexpr uint32_t kOverlayFrame = 0xFFFFFFFFu;

// Where the overlay's panel lies in the 640 x 350 picture, and the top of its line `line`.
struct OverlayRect {
    int x = 0, y = 0, w = 0, h = 0;
};
OverlayRect SettingsOverlayRect();
int OverlayLineY(int line);

// The text of a line as the overlay shows it.
std::string OverlayLineText(int line, const Settings& settings);

// Draws the overlay over a 640 x 350 picture of 0xAARRGGBB pixels, `pitch` pixels a row.
void DrawSettingsOverlay(const SettingsOverlay& overlay, const Settings& settings, uint32_t* argb, int pitch);

// A one-line notice over the bottom of the picture (a screenshot written, the volume).
void DrawNotice(const std::string& text, uint32_t* argb, int pitch);

}  // namespace pelko
