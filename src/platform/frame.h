// What the display shows, as every machine sees it: the plane's geometry, the frame presented
// at each retrace, the window rule (which plane pixel each display pixel shows) and the EGA
// palette's colours. Each of these is said here once; machines and the display use them.
#pragma once
#include <array>
#include <cstdint>

namespace pelko {

// Each bit plane of the adapter holds 65536 bytes, 8 pixels a byte: one colour index per
// pixel over 524288 pixels, linearly addressed.
inline constexpr int kPlaneBytes = 65536;
inline constexpr int kPlanePixels = kPlaneBytes * 8;
// The logical row the game sets up (a plane twice the window's width), and how many whole rows
// of it the plane holds: rows 0..408, and the first 768 pixels of row 409.
inline constexpr int kPlaneRowPixels = 1280;
inline constexpr int kPlaneRows = kPlanePixels / kPlaneRowPixels;
// The window onto the plane that the display shows.
inline constexpr int kWindowWidth = 640;
inline constexpr int kWindowHeight = 350;
inline constexpr int kPaletteSize = 16;

// The plane's linear memory in rows of kPlaneRowPixels, for the record of which rows the
// drawing changed: pixel address a lies in record row a / kPlaneRowPixels, whatever the logical
// row the game sets up. The last row holds only the plane's last 768 pixels.
inline constexpr int kRecordRows = (kPlanePixels + kPlaneRowPixels - 1) / kPlaneRowPixels;

// What the display shows at a retrace: the plane, its logical row width, the display start,
// the palette and the blanking, and which rows of the plane the drawing changed.
struct Frame {
    const uint8_t* plane = nullptr;  // kPlanePixels colour indexes
    int stride = kPlaneRowPixels;    // pixels from one row of the plane to the next
    // The linear address of the plane pixel at the window's top left corner (y * stride + x):
    // a start past stride - 640 shows the next row's first columns on the right.
    int displayStart = 0;
    const uint8_t* palette = nullptr;  // kPaletteSize EGA colour values (bits rgbRGB, 0..63)
    bool blanked = false;
    // Counts the operations that may have changed what the display shows: drawing on the
    // plane, the palette, the display start and the blanking. A machine whose picture was made
    // at the same count need not make it again.
    uint64_t changes = 0;
    // For each record row, the change count of the last drawing operation that wrote in it
    // (kRecordRows entries, or null when the frame keeps no such record: every row counts as
    // changed then). A consumer keeps the change count it last took the frame at; the rows
    // written since are those with a larger count. Nothing is cleared, so any number of
    // consumers (the window, a recorder around it) each take the changes at their own pace.
    // The palette, the display start and the blanking are not rows: a consumer compares them.
    const uint64_t* rowChanges = nullptr;
};

// Whether record row `row` was written after the change count `since`.
inline bool RowChangedSince(const Frame& frame, int row, uint64_t since) {
    return frame.rowChanges == nullptr || frame.rowChanges[row] > since;
}

// Whether any pixel of the linear addresses [from, to) lies in a row written after `since`.
// Addresses outside the plane are never written and count as unchanged.
bool SpanChangedSince(const Frame& frame, long from, long to, uint64_t since);

// Writes the 640 x 350 colour indexes the display shows for `frame` into `out`, row after
// row. Display pixel (j, r) shows plane pixel displayStart + r * stride + j; pixels past the
// plane's end, and a blanked display, are index 0.
void ComposeWindow(const Frame& frame, uint8_t* out);

// The 16 palette registers as 8-bit RGB (each EGA value 0..63 is bits rgbRGB).
void PaletteToRgb(const uint8_t* palette, uint8_t rgb[kPaletteSize][3]);

// The palette's colours as 32-bit pixels, opaque, in the two layouts the machines draw in:
// 0xAARRGGBB words (the window's textures), or R, G, B, A bytes in memory order (a canvas).
enum class PixelLayout { kArgbWords, kRgbaBytes };
std::array<uint32_t, kPaletteSize> PaletteColours(const uint8_t* palette, PixelLayout layout);

// Whether display row `r` (0..349) shows any plane pixel written after the change count
// `since`, at the frame's display start and stride.
bool WindowRowChangedSince(const Frame& frame, int r, uint64_t since);

// Display rows [first, end) as the screen shows them: the window rule, then each colour index
// through `colours` (from PaletteColours). `out` points at row `first`; `pitch` is the distance
// between output rows in pixels. The blanking is the caller's.
void ComposeWindowRows(const Frame& frame, int first, int end, const std::array<uint32_t, kPaletteSize>& colours,
                       uint32_t* out, int pitch);

// The window as the screen shows it, in one pass: the window rule, then each colour index
// through the palette to 0xAARRGGBB. `pitch` is the distance between output rows in pixels
// (at least 640). A blanked display is all black.
void ComposeWindowArgb(const Frame& frame, uint32_t* out, int pitch);

}  // namespace pelko
