// The drawing plane and its operations: a 1280-column plane with linear addressing, the
// 640 x 350 window onto it, raster ops, pixels, lines, ellipses, flood fill, rectangle
// fills, image capture and placement, palette, blanking and retrace-paced waits.
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/platform.h"

namespace pelko {

// Raster ops: how a written colour combines with the pixel already there.
enum RasterOp : int { kReplace = 0, kXor = 24 };

// Inclusive clip rectangle used by FillClipWindow and by DrawText's right edge.
struct ClipWindow {
    int left = 0, top = 0, right = 1999, bottom = 349;
};

// A captured picture: its colour indexes row after row, with the bits of the planes it does
// not store left 0 (placing it leaves those planes of the screen as they are).
struct ImageBuffer {
    int width = 0, height = 0, planeMask = 0;
    std::vector<uint8_t> pixels;  // width * height colour indexes
};

struct Display {
    explicit Display(Platform& p);
    // Detaches the frame from the machine: the game has ended.
    ~Display();
    Display(const Display&) = delete;
    Display& operator=(const Display&) = delete;

    Platform& platform;
    // One colour index per pixel; pixel (x, y) lives at y * width + x.
    std::vector<uint8_t> plane;
    int width = 1280, height = 350;
    ClipWindow clip;
    const uint8_t* font = nullptr;
    int glyphHeight = 14;
    std::array<uint8_t, 16> palette{};
    // For each record row of the plane, the change count of the last operation that wrote in
    // it: the machines repaint, send and hash only the rows drawn since they last looked.
    std::array<uint64_t, kRecordRows> rowChanges{};
    Frame frame;  // what the platform presents at each retrace
};

// The standard EGA colour values (bits rgbRGB) of palette registers 0..15.
extern const std::array<uint8_t, 16> kStandardEgaPalette;

// Adapter and mode queries, answered by the platform.
int GetVideoMode(Display& d);
void SetVideoMode(Display& d, int mode);
bool HasEga(Display& d);
bool IsColourDisplay(Display& d);

void SetLogicalScreen(Display& d, int width, int height);
// Moves the window to plane pixel (x, y) at a retrace; takes one retrace.
void SetDisplayStart(Display& d, int x, int y);
// Returns at the start of the n-th retrace from now.
void WaitRetrace(Display& d, int n);
void BlankScreen(Display& d, int flag);
void SetPaletteEntry(Display& d, int reg, int value);

// Replaces rowCount whole rows from firstRow on with colour (no clipping, replace).
void FillRows(Display& d, int firstRow, int rowCount, int colour);
// ClipWindow := x, y, x + width - 1, y + height - 1.
void SetClipWindow(Display& d, int x, int y, int width, int height);
void FillClipWindow(Display& d, int op, int colour);

// Addresses outside the plane's 65536 bytes (or negative coordinates) read 0 and are never written.
void PlotPixel(Display& d, int op, int colour, int x, int y);
// Inline: the game's contact and hit tests read many pixels a frame.
inline int ReadPixel(const Display& d, int x, int y) {
    if (x < 0 || y < 0) return 0;
    const long a = static_cast<long>(y) * d.width + x;
    return a < kPlanePixels ? d.plane[a] : 0;
}
void DrawLine(Display& d, int op, int colour, int x1, int y1, int x2, int y2);
void DrawEllipse(Display& d, int op, int colour, int cx, int cy, int rx, int ry);
void FloodFill(Display& d, int op, int colour, int x, int y);

// Captures x1..x2 by y1..y2 of the planes in planeMask; false (nothing stored) for mask 0.
bool GetImage(const Display& d, int planeMask, int x1, int y1, int x2, int y2, ImageBuffer& out);
void PutImage(Display& d, int op, int x, int y, const ImageBuffer& image);

// The text font: 256 glyphs of 8 x glyphHeight, glyph ch at font[ch * height].
void SetFont(Display& d, const uint8_t* font, int glyphHeight);
// Draws opaque text cells; returns x + length * advance.
int DrawText(Display& d, int op, const std::string& text, int x, int y, int fg, int bg, int advance);

}  // namespace pelko
