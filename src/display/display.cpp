// The drawing plane's operations. One byte per pixel over the adapter's whole 65536-byte
// planes; everything outside that memory reads 0 and is never written.
#include "display/display.h"

#include <algorithm>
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
    platform.AttachFrame(&frame);
}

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

// One pixel, for the operations that draw many: they count as one change of the picture.
inline void Put(Display& d, int op, int colour, int x, int y) {
    long a = Address(d, x, y);
    if (a >= 0) Write(d.plane[a], op, colour);
}

// The picture may have changed: the machine makes it again at its next retrace.
inline void Touch(Display& d) { ++d.frame.changes; }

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
    if (end > start) std::memset(d.plane.data() + start, colour & 15, end - start);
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

int ReadPixel(const Display& d, int x, int y) {
    long a = Address(d, x, y);
    return a >= 0 ? d.plane[a] : 0;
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
            uint8_t* p = d.plane.data() + static_cast<long>(y1) * d.width + x1;
            const uint8_t c = static_cast<uint8_t>(colour & 15);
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

void DrawEllipse(Display& d, int op, int colour, int cx, int cy, int rx, int ry) {
    const long long a2 = static_cast<long long>(rx) * rx, b2 = static_cast<long long>(ry) * ry;
    long long x = 0, y = ry, px = 0, py = 2 * a2 * ry;
    long long p = b2 - a2 * ry + FloorDiv(a2, 4);
    Touch(d);
    auto plot = [&](long long px_, long long py_) {
        int ix = static_cast<int>(px_), iy = static_cast<int>(py_);
        Put(d, op, colour, cx - ix, cy + iy);
        Put(d, op, colour, cx - ix, cy - iy);
        Put(d, op, colour, cx + ix, cy + iy);
        Put(d, op, colour, cx + ix, cy - iy);
    };
    while (px < py) {
        plot(x, y);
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
        plot(x, y);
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
        if (op == kXor) {
            for (int j = j0; j < j1; ++j) dst[j] ^= src[j];
        } else if (keep == 0) {
            std::memcpy(dst + j0, src + j0, j1 - j0);
        } else {
            for (int j = j0; j < j1; ++j) dst[j] = static_cast<uint8_t>((dst[j] & keep) | src[j]);
        }
    }
}

void SetFont(Display& d, const uint8_t* font, int glyphHeight) {
    d.font = font;
    d.glyphHeight = glyphHeight;
}

int DrawText(Display& d, int op, const std::string& text, int x, int y, int fg, int bg, int advance) {
    const uint8_t fgc = static_cast<uint8_t>(fg & 15), bgc = static_cast<uint8_t>(bg & 15);
    Touch(d);
    for (unsigned char ch : text) {
        // A cell wholly inside the plane memory is written row by row; one that reaches past
        // it (or starts left of column 0) goes pixel by pixel so nothing outside is touched.
        const bool inside = Address(d, x, y) >= 0 && Address(d, x + 7, y + d.glyphHeight - 1) >= 0;
        for (int r = 0; r < d.glyphHeight; ++r) {
            const uint8_t g = d.font ? d.font[ch * d.glyphHeight + r] : 0;
            if (inside) {
                uint8_t* row = d.plane.data() + static_cast<long>(y + r) * d.width + x;
                for (int k = 0; k < 8; ++k) {
                    const bool ink = (g & (0x80 >> k)) && x + k < d.clip.right;
                    Write(row[k], op, ink ? fgc : bgc);
                }
                continue;
            }
            for (int k = 0; k < 8; ++k) {
                const int px = x + k;
                const bool ink = (g & (0x80 >> k)) && px < d.clip.right;
                Put(d, op, ink ? fg : bg, px, y + r);
            }
        }
        x += advance;
    }
    return x;
}

}  // namespace pelko
