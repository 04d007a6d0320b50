// The drawing plane's operations. One byte per pixel over the adapter's whole 65536-byte
// planes; everything outside that memory reads 0 and is never written.
#include "display/display.h"

#include <algorithm>
#include <bit>
#include <cstdlib>
#include <cstring>

namespace pelko {

const std::array<uint8_t, 16> kStandardEgaPalette = {0x00, 0x01, 0x02, 0x03, 0x04, 0x05, 0x14, 0x07,
                                                     0x38, 0x39, 0x3A, 0x3B, 0x3C, 0x3D, 0x3E, 0x3F};

Display::Display(Platform& p) : platform(p), plane(kPlanePixels, 0), palette(kStandardEgaPalette) {
    frame.plane = plane.data();
    frame.palette = palette.data();
    frame.stride = width;
    frame.displayStart = 0;
    frame.blanked = false;
    frame.rowChanges = rowChanges.data();
    platform.AttachFrame(&frame);
}

Display::~Display() { platform.AttachFrame(nullptr); }

namespace {

// Linear address of (x, y), or -1 outside the model.
inline long Address(const Display& d, int x, int y) {
    if (x < 0 || y < 0) return -1;
    long a = static_cast<long>(y) * d.width + x;
    return a < kPlanePixels ? a : -1;
}

inline void Write(uint8_t& p, int op, int colour) {
    if (op == kXor)
        p ^= static_cast<uint8_t>(colour & 15);
    else
        p = static_cast<uint8_t>(colour & 15);
}

// The record rows holding the linear addresses first..last (inclusive, both inside the plane)
// were written by the operation under way.
inline void MarkWritten(Display& d, long first, long last) {
    std::fill(d.rowChanges.begin() + first / kPlaneRowPixels, d.rowChanges.begin() + last / kPlaneRowPixels + 1,
              d.frame.changes);
}

// One pixel, for the operations that draw many: they count as one change of the picture.
inline void Put(Display& d, int op, int colour, int x, int y) {
    long a = Address(d, x, y);
    if (a >= 0) {
        Write(d.plane[a], op, colour);
        d.rowChanges[a / kPlaneRowPixels] = d.frame.changes;
    }
}

// The picture may have changed: the machine makes it again at its next retrace. Every operation
// that writes the plane touches first, so that the rows it marks carry its own count.
inline void Touch(Display& d) { ++d.frame.changes; }

// For each byte of glyph bits, its eight pixels as bytes in memory order: 0xFF where the bit
// is set (the glyph's left pixel is bit 7, the first byte).
constexpr std::array<uint64_t, 256> GlyphRowMasks() {
    std::array<uint64_t, 256> masks{};
    for (int g = 0; g < 256; ++g)
        for (int k = 0; k < 8; ++k)
            if (g & (0x80 >> k)) masks[g] |= 0xFFull << (8 * k);
    return masks;
}
constexpr std::array<uint64_t, 256> kGlyphRowMasks = GlyphRowMasks();
static_assert(std::endian::native == std::endian::little, "eight pixels are moved as one little-endian word");

// dst[i] ^= src[i], and dst[i] = (dst[i] & keep) | src[i], for n bytes, eight at a step.
void XorBytes(uint8_t* dst, const uint8_t* src, int n) {
    int i = 0;
    for (; i + 16 <= n; i += 16) {
        uint64_t a[2], b[2];
        std::memcpy(a, dst + i, 16);
        std::memcpy(b, src + i, 16);
        a[0] ^= b[0];
        a[1] ^= b[1];
        std::memcpy(dst + i, a, 16);
    }
    for (; i + 8 <= n; i += 8) {
        uint64_t a, b;
        std::memcpy(&a, dst + i, 8);
        std::memcpy(&b, src + i, 8);
        a ^= b;
        std::memcpy(dst + i, &a, 8);
    }
    for (; i < n; ++i) dst[i] ^= src[i];
}
void MergeBytes(uint8_t* dst, const uint8_t* src, int n, uint8_t keep) {
    const uint64_t keep8 = 0x0101010101010101ull * keep;
    int i = 0;
    for (; i + 8 <= n; i += 8) {
        uint64_t a, b;
        std::memcpy(&a, dst + i, 8);
        std::memcpy(&b, src + i, 8);
        a = (a & keep8) | b;
        std::memcpy(dst + i, &a, 8);
    }
    for (; i < n; ++i) dst[i] = static_cast<uint8_t>((dst[i] & keep) | src[i]);
}

// Floor of a / b for b > 0, towards minus infinity.
inline long long FloorDiv(long long a, long long b) {
    long long q = a / b;
    if ((a % b != 0) && (a < 0)) --q;
    return q;
}

// Walks a sloped line dx > 0 columns to the right and dy >= 0 rows with integer error terms:
// plot() at each pixel, then across() to the next column and down() to the next row (in
// the line's own direction) wherever the line moves on.
template <typename Plot, typename Across, typename Down>
void WalkLine(int dx, int dy, Plot plot, Across across, Down down) {
    if (dy <= dx) {
        int e = 2 * dy - dx;
        for (int i = 0; i <= dx; ++i) {
            plot();
            across();
            if (e < 0) {
                e += 2 * dy;
            } else {
                e += 2 * dy - 2 * dx;
                down();
            }
        }
    } else {
        int e = 2 * dx - dy;
        for (int i = 0; i <= dy; ++i) {
            plot();
            down();
            if (e < 0) {
                e += 2 * dx;
            } else {
                e += 2 * dx - 2 * dy;
                across();
            }
        }
    }
}

// The sloped part of DrawLine on a line known to lie inside the model: from (x1, y1), dx > 0
// columns to the right, dy rows in direction sy, by stepping a pointer through the plane.
template <bool Xor>
void SteppedLine(Display& d, int colour, int x1, int y1, int dx, int dy, int sy) {
    uint8_t* const plane = d.plane.data();
    long p = static_cast<long>(y1) * d.width + x1;
    const long rowStep = static_cast<long>(sy) * d.width;
    const uint8_t c = static_cast<uint8_t>(colour & 15);
    auto put = [plane, c, &p] {
        if constexpr (Xor)
            plane[p] ^= c;
        else
            plane[p] = c;
    };
    WalkLine(
        dx, dy, put, [&p] { ++p; }, [&p, rowStep] { p += rowStep; });
}

}  // namespace

int GetVideoMode(Display& d) { return d.platform.GetVideoMode(); }
void SetVideoMode(Display& d, int mode) { d.platform.SetVideoMode(mode); }
bool HasEga(Display& d) { return d.platform.HasEga(); }
bool IsColourDisplay(Display& d) { return d.platform.IsColourDisplay(); }

void SetLogicalScreen(Display& d, int width, int height) {
    Touch(d);
    d.width = width;
    d.height = height;
    d.frame.stride = width;
    // Every display row now shows other pixels of the plane.
    MarkWritten(d, 0, kPlanePixels - 1);
}

void SetDisplayStart(Display& d, int x, int y) {
    d.frame.displayStart = y * d.width + x;
    Touch(d);
    d.platform.Retrace();
}

void WaitRetrace(Display& d, int n) {
    for (int i = 0; i < n; ++i) d.platform.Retrace();
}

void BlankScreen(Display& d, int flag) {
    d.frame.blanked = flag != 0;
    Touch(d);
}

void SetPaletteEntry(Display& d, int reg, int value) {
    d.palette[reg & 15] = static_cast<uint8_t>(value & 63);
    Touch(d);
}

void FillRows(Display& d, int firstRow, int rowCount, int colour) {
    if (rowCount <= 0) return;
    Touch(d);
    long start = std::max(0L, static_cast<long>(firstRow) * d.width);
    long end = std::min(static_cast<long>(kPlanePixels), static_cast<long>(firstRow + rowCount) * d.width);
    if (end > start) {
        std::memset(d.plane.data() + start, colour & 15, end - start);
        MarkWritten(d, start, end - 1);
    }
}

void SetClipWindow(Display& d, int x, int y, int width, int height) {
    d.clip.left = x;
    d.clip.top = y;
    d.clip.right = x + width - 1;
    d.clip.bottom = y + height - 1;
}

void FillClipWindow(Display& d, int op, int colour) {
    Touch(d);
    for (int y = d.clip.top; y <= d.clip.bottom; ++y) DrawLine(d, op, colour, d.clip.left, y, d.clip.right, y);
}

void PlotPixel(Display& d, int op, int colour, int x, int y) {
    Touch(d);
    Put(d, op, colour, x, y);
}

void DrawLine(Display& d, int op, int colour, int x1, int y1, int x2, int y2) {
    Touch(d);
    if (x1 == x2) {
        for (int y = std::min(y1, y2), e = std::max(y1, y2); y <= e; ++y) Put(d, op, colour, x1, y);
        return;
    }
    if (x2 < x1) {
        std::swap(x1, x2);
        std::swap(y1, y2);
    }
    if (y1 == y2) {
        // A row: one run of linear memory when it lies wholly inside the model.
        if (Address(d, x1, y1) >= 0 && Address(d, x2, y1) >= 0) {
            const long a = static_cast<long>(y1) * d.width + x1;
            uint8_t* p = d.plane.data() + a;
            const uint8_t c = static_cast<uint8_t>(colour & 15);
            MarkWritten(d, a, a + x2 - x1);
            if (op == kXor)
                for (int i = 0; i <= x2 - x1; ++i) p[i] ^= c;
            else
                std::memset(p, c, x2 - x1 + 1);
        } else {
            for (int x = x1; x <= x2; ++x) Put(d, op, colour, x, y1);
        }
        return;
    }
    int dx = x2 - x1, dy = std::abs(y2 - y1), sy = y2 > y1 ? 1 : -1;
    // A line whose bounding box lies wholly inside the model is drawn by stepping a pointer
    // through the plane; others go pixel by pixel so that the parts outside are dropped.
    if (x1 >= 0 && std::min(y1, y2) >= 0 && Address(d, x2, std::max(y1, y2)) >= 0) {
        // Every pixel lies between the top row's left end and the bottom row's right end.
        MarkWritten(d, Address(d, x1, std::min(y1, y2)), Address(d, x2, std::max(y1, y2)));
        if (op == kXor)
            SteppedLine<true>(d, colour, x1, y1, dx, dy, sy);
        else
            SteppedLine<false>(d, colour, x1, y1, dx, dy, sy);
        return;
    }
    int x = x1, y = y1;
    WalkLine(
        dx, dy, [&] { Put(d, op, colour, x, y); }, [&x] { ++x; }, [&y, sy] { y += sy; });
}

namespace {

// The midpoint walk of an ellipse with radii rx, ry: plot(x, y) for each point of its first
// quadrant, in order (integer arithmetic, 64-bit intermediates).
template <typename Plot>
void WalkEllipse(int rx, int ry, Plot plot) {
    const long long a2 = static_cast<long long>(rx) * rx, b2 = static_cast<long long>(ry) * ry;
    long long x = 0, y = ry, px = 0, py = 2 * a2 * ry;
    long long p = b2 - a2 * ry + FloorDiv(a2, 4);
    while (px < py) {
        plot(static_cast<int>(x), static_cast<int>(y));
        ++x;
        if (p >= 0) {
            --y;
            py -= 2 * a2;
            p -= py;
        }
        px += 2 * b2;
        p += px + b2;
    }
    long long t = a2 - b2;
    p += FloorDiv(t + FloorDiv(t, 2) - px - py, 2);
    while (y >= 0) {
        plot(static_cast<int>(x), static_cast<int>(y));
        if (p < 0) {
            ++x;
            px += 2 * b2;
            p += px;
        }
        py -= 2 * a2;
        p += a2 - py;
        --y;
    }
}

// The four points of (x, y) around the centre pixel, straight into the plane, in the order
// every ellipse writes them.
template <bool Xor>
void EllipseInPlane(uint8_t* centre, long width, uint8_t c, int rx, int ry) {
    WalkEllipse(rx, ry, [=](int x, int y) {
        const long down = y * width;
        uint8_t* const at[4] = {centre - x + down, centre - x - down, centre + x + down, centre + x - down};
        for (uint8_t* pixel : at) {
            if constexpr (Xor)
                *pixel ^= c;
            else
                *pixel = c;
        }
    });
}

}  // namespace

void DrawEllipse(Display& d, int op, int colour, int cx, int cy, int rx, int ry) {
    Touch(d);
    // An ellipse whose box lies wholly inside the model is written straight into the plane,
    // its rows marked once; others go pixel by pixel so that the parts outside are dropped.
    // The walk never passes x = rx or y = ry (checked for every pair of radii up to 2047 x 409).
    const bool inside = rx >= 0 && ry >= 0 && rx <= 2047 && ry <= 409 && Address(d, cx - rx, cy - ry) >= 0 &&
                        Address(d, cx + rx, cy + ry) >= 0;
    if (inside) {
        MarkWritten(d, Address(d, cx - rx, cy - ry), Address(d, cx + rx, cy + ry));
        uint8_t* const centre = d.plane.data() + static_cast<long>(cy) * d.width + cx;
        const uint8_t c = static_cast<uint8_t>(colour & 15);
        if (op == kXor)
            EllipseInPlane<true>(centre, d.width, c, rx, ry);
        else
            EllipseInPlane<false>(centre, d.width, c, rx, ry);
        return;
    }
    WalkEllipse(rx, ry, [&](int x, int y) {
        Put(d, op, colour, cx - x, cy + y);
        Put(d, op, colour, cx - x, cy - y);
        Put(d, op, colour, cx + x, cy + y);
        Put(d, op, colour, cx + x, cy - y);
    });
}

void FloodFill(Display& d, int op, int colour, int x, int y) {
    if (x < 0 || y < 0 || x >= d.width || y >= d.height) return;
    const uint8_t fill = static_cast<uint8_t>(colour & 15);
    const int seedColour = ReadPixel(d, x, y);
    if (seedColour == fill) return;
    if (op == kXor && fill == 0) return;  // XOR with 0 would never change the region
    const int w = d.width, h = d.height;
    const uint8_t s = static_cast<uint8_t>(seedColour);
    const uint8_t* p = d.plane.data();
    std::vector<std::pair<int, int>> stack;
    stack.emplace_back(x, y);
    while (!stack.empty()) {
        auto [sx, sy] = stack.back();
        stack.pop_back();
        const long row = static_cast<long>(sy) * w;
        if (p[row + sx] != s) continue;
        int l = sx, r = sx;
        while (l > 0 && p[row + l - 1] == s) --l;
        while (r < w - 1 && p[row + r + 1] == s) ++r;
        DrawLine(d, op, colour, l, sy, r, sy);
        for (int ny : {sy - 1, sy + 1}) {
            if (ny < 0 || ny >= h) continue;
            const long nrow = static_cast<long>(ny) * w;
            bool inRun = false;
            for (int i = l; i <= r; ++i) {
                if (p[nrow + i] == s) {
                    if (!inRun) stack.emplace_back(i, ny);
                    inRun = true;
                } else {
                    inRun = false;
                }
            }
        }
    }
}

bool GetImage(const Display& d, int planeMask, int x1, int y1, int x2, int y2, ImageBuffer& out) {
    planeMask &= 15;
    if (planeMask == 0) return false;
    const int w = x2 - x1 + 1, rows = y2 - y1 + 1;
    out.width = w;
    out.height = rows;
    out.planeMask = planeMask;
    out.pixels.assign(static_cast<size_t>(w) * rows, 0);
    for (int r = 0; r < rows; ++r)
        for (int j = 0; j < w; ++j)
            out.pixels[static_cast<size_t>(r) * w + j] = static_cast<uint8_t>(ReadPixel(d, x1 + j, y1 + r) & planeMask);
    return true;
}

void PutImage(Display& d, int op, int x, int y, const ImageBuffer& image) {
    const int w = image.width;
    const uint8_t keep = static_cast<uint8_t>(~image.planeMask & 15);
    uint8_t* plane = d.plane.data();
    Touch(d);
    for (int r = 0; r < image.height; ++r) {
        const uint8_t* src = image.pixels.data() + static_cast<size_t>(r) * w;
        if (y + r < 0) continue;
        long start = static_cast<long>(y + r) * d.width + x;
        int j0 = 0, j1 = w;  // the part of the row inside the model
        if (start < 0) j0 = static_cast<int>(std::min<long>(w, -start));
        if (start + w > kPlanePixels) j1 = static_cast<int>(std::max<long>(0, kPlanePixels - start));
        if (x < 0) j0 = std::max(j0, -x);
        if (j0 >= j1) continue;
        uint8_t* dst = plane + start;
        MarkWritten(d, start + j0, start + j1 - 1);
        if (op == kXor)
            XorBytes(dst + j0, src + j0, j1 - j0);
        else if (keep == 0)
            std::memcpy(dst + j0, src + j0, j1 - j0);
        else
            MergeBytes(dst + j0, src + j0, j1 - j0, keep);
    }
}

void SetFont(Display& d, const uint8_t* font, int glyphHeight) {
    d.font = font;
    d.glyphHeight = glyphHeight;
}

int DrawText(Display& d, int op, const std::string& text, int x, int y, int fg, int bg, int advance) {
    const uint8_t fgc = static_cast<uint8_t>(fg & 15), bgc = static_cast<uint8_t>(bg & 15);
    const uint64_t fg8 = 0x0101010101010101ull * fgc, bg8 = 0x0101010101010101ull * bgc;
    Touch(d);
    long markFirst = kPlanePixels, markLast = -1;  // the cells written row by row
    for (unsigned char ch : text) {
        // A cell wholly inside the plane memory is written a glyph row (eight pixels) at a
        // time; one that reaches past it (or starts left of column 0) goes pixel by pixel so
        // nothing outside is touched.
        const bool inside = Address(d, x, y) >= 0 && Address(d, x + 7, y + d.glyphHeight - 1) >= 0;
        if (inside) {
            markFirst = std::min(markFirst, Address(d, x, y));
            markLast = std::max(markLast, Address(d, x + 7, y + d.glyphHeight - 1));
            // Ink only left of the clip window's right edge: the cell's first `inkable` pixels.
            const int inkable = std::clamp(d.clip.right - x, 0, 8);
            const uint64_t inkMask = inkable == 8 ? ~0ull : (1ull << (8 * inkable)) - 1;
            // The plane's writes may alias anything of the display: its fields are read once.
            const int height = d.glyphHeight, width = d.width;
            const uint8_t* glyph = d.font ? d.font + ch * height : nullptr;
            uint8_t* row = d.plane.data() + static_cast<long>(y) * width + x;
            for (int r = 0; r < height; ++r, row += width) {
                const uint64_t ink = kGlyphRowMasks[glyph ? glyph[r] : 0] & inkMask;
                const uint64_t cell = (fg8 & ink) | (bg8 & ~ink);
                uint64_t now = cell;
                if (op == kXor) {
                    std::memcpy(&now, row, 8);
                    now ^= cell;
                }
                std::memcpy(row, &now, 8);
            }
        } else {
            for (int r = 0; r < d.glyphHeight; ++r) {
                const uint8_t g = d.font ? d.font[ch * d.glyphHeight + r] : 0;
                for (int k = 0; k < 8; ++k) {
                    const int px = x + k;
                    const bool ink = (g & (0x80 >> k)) && px < d.clip.right;
                    Put(d, op, ink ? fg : bg, px, y + r);
                }
            }
        }
        x += advance;
    }
    if (markLast >= 0) MarkWritten(d, markFirst, markLast);
    return x;
}

}  // namespace pelko
