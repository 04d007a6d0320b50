// The mark a paused game shows: the picture dimmed, and a framed "PAUSED" with "PRESS ANY KEY"
// under it in the middle. The window machine draws it over its own copy of the picture, never
// into the game's plane.
#pragma once
#include <cstdint>

namespace pelko {

// Where the mark's frame lies in the 640 x 350 picture.
struct MarkRect {
    int x = 0, y = 0, w = 0, h = 0;
};
MarkRect PausedMarkRect();

// Colours of the mark (0xAARRGGBB).
inline constexpr uint32_t kMarkFrame = 0xFFFFFFFFu;
inline constexpr uint32_t kMarkGround = 0xFF0000AAu;
inline constexpr uint32_t kMarkInk = 0xFFFFFF55u;

// Draws the mark over a 640 x 350 picture of 0xAARRGGBB pixels, `pitch` pixels a row.
void DrawPausedMark(uint32_t* argb, int pitch);

}  // namespace pelko
