// The paused mark's letters, five by seven, drawn large enough to read at any window size.
#include "platform/parts/paused_mark.h"

#include <algorithm>
#include <string_view>

#include "platform/frame.h"

namespace pelko {

namespace {

constexpr int kW = kWindowWidth, kH = kWindowHeight;
constexpr int kGlyphW = 5, kGlyphH = 7;

// Rows of each letter, the leftmost column in bit 4.
struct Glyph {
    char ch;
    uint8_t rows[kGlyphH];
};
// clang-format off
constexpr Glyph kGlyphs[] = {
    {'A', {0x0E, 0x11, 0x11, 0x1F, 0x11, 0x11, 0x11}},
    {'D', {0x1E, 0x11, 0x11, 0x11, 0x11, 0x11, 0x1E}},
    {'E', {0x1F, 0x10, 0x10, 0x1E, 0x10, 0x10, 0x1F}},
    {'K', {0x11, 0x12, 0x14, 0x18, 0x14, 0x12, 0x11}},
    {'N', {0x11, 0x19, 0x15, 0x13, 0x11, 0x11, 0x11}},
    {'P', {0x1E, 0x11, 0x11, 0x1E, 0x10, 0x10, 0x10}},
    {'R', {0x1E, 0x11, 0x11, 0x1E, 0x14, 0x12, 0x11}},
    {'S', {0x0F, 0x10, 0x10, 0x0E, 0x01, 0x01, 0x1E}},
    {'U', {0x11, 0x11, 0x11, 0x11, 0x11, 0x11, 0x0E}},
    {'Y', {0x11, 0x11, 0x0A, 0x04, 0x04, 0x04, 0x04}},
};
// clang-format on

constexpr std::string_view kTitle = "PAUSED", kHint = "PRESS ANY KEY";
// Each letter cell is a glyph plus one blank column; the display's pixels are 1.37 times as
// tall as wide, hence fewer rows than columns per glyph pixel.
constexpr int kTitleSx = 4, kTitleSy = 3, kHintSx = 2, kHintSy = 2;
constexpr int kBorder = 2, kPadX = 14, kPadY = 9, kGap = 8;

constexpr int TextWidth(std::string_view s, int sx) { return (static_cast<int>(s.size()) * (kGlyphW + 1) - 1) * sx; }

const uint8_t* RowsOf(char ch) {
    for (const Glyph& g : kGlyphs)
        if (g.ch == ch) return g.rows;
    return nullptr;  // a space
}

void Fill(uint32_t* argb, int pitch, int x, int y, int w, int h, uint32_t colour) {
    for (int r = y; r < y + h; ++r)
        for (int c = x; c < x + w; ++c) argb[static_cast<long>(r) * pitch + c] = colour;
}

void Text(uint32_t* argb, int pitch, std::string_view s, int x, int y, int sx, int sy) {
    for (char ch : s) {
        if (const uint8_t* rows = RowsOf(ch))
            for (int r = 0; r < kGlyphH; ++r)
                for (int c = 0; c < kGlyphW; ++c)
                    if (rows[r] & (0x10 >> c)) Fill(argb, pitch, x + c * sx, y + r * sy, sx, sy, kMarkInk);
        x += (kGlyphW + 1) * sx;
    }
}

}  // namespace

MarkRect PausedMarkRect() {
    MarkRect m;
    m.w = std::max(TextWidth(kTitle, kTitleSx), TextWidth(kHint, kHintSx)) + 2 * (kPadX + kBorder);
    m.h = kGlyphH * (kTitleSy + kHintSy) + kGap + 2 * (kPadY + kBorder);
    m.x = (kW - m.w) / 2;
    m.y = (kH - m.h) / 2;
    return m;
}

void DrawPausedMark(uint32_t* argb, int pitch) {
    // The game's picture at half brightness: plainly standing still.
    for (int r = 0; r < kH; ++r) {
        uint32_t* row = argb + static_cast<long>(r) * pitch;
        for (int c = 0; c < kW; ++c) row[c] = 0xFF000000u | ((row[c] >> 1) & 0x7F7F7Fu);
    }
    const MarkRect m = PausedMarkRect();
    Fill(argb, pitch, m.x, m.y, m.w, m.h, kMarkFrame);
    Fill(argb, pitch, m.x + kBorder, m.y + kBorder, m.w - 2 * kBorder, m.h - 2 * kBorder, kMarkGround);
    const int titleY = m.y + kBorder + kPadY;
    Text(argb, pitch, kTitle, (kW - TextWidth(kTitle, kTitleSx)) / 2, titleY, kTitleSx, kTitleSy);
    Text(argb, pitch, kHint, (kW - TextWidth(kHint, kHintSx)) / 2, titleY + kGlyphH * kTitleSy + kGap, kHintSx,
         kHintSy);
}

}  // namespace pelko
