// The window rule: which plane pixel each of the 640 x 350 display pixels shows.
#pragma once
#include <cstdint>

#include "platform/platform.h"

namespace pelko {

// Writes the 640 x 350 colour indexes the display shows for `frame` into `out`, row after
// row. Display pixel (j, r) shows plane pixel r * 1280 + start + j (so a start past 640 shows
// the next row's first columns on the right); a blanked display is all index 0.
void ComposeWindow(const Frame& frame, uint8_t* out);

// The 16 palette registers as 8-bit RGB (each EGA value 0..63 is bits rgbRGB).
void PaletteToRgb(const uint8_t* palette, uint8_t rgb[16][3]);

// The window as the screen shows it, in one pass: the window rule, then each colour index
// through the palette to 0xAARRGGBB (alpha 0xFF). `pitch` is the distance between output
// rows in pixels (at least 640). A blanked display is all black.
void ComposeWindowArgb(const Frame& frame, uint32_t* out, int pitch);

}  // namespace pelko
