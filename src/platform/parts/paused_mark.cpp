// The paused mark's words, in the machine's letters drawn large enough to read at any window size.
#include "platform/parts/paused_mark.h"

#include <algorithm>
#include <string_view>

#include "platform/frame.h"
#include "platform/parts/mark_font.h"

namespace pelko {

namespace {

constexpr int kW = kWindowWidth, kH = kWindowHeight;
constexpr int kGlyphH = kMarkGlyphH;

constexpr std::string_view kTitle = "PAUSED", kHint = "PRESS ANY KEY";
// Each letter cell is a glyph plus one blank column; the display's pixels are 1.37 times as
// tall as wide, hence fewer rows than columns per glyph pixel.
constexpr int kTitleSx = 4, kTitleSy = 3, kHintSx = 2, kHintSy = 2;
constexpr int kBorder = 2, kPadX = 14, kPadY = 9, kGap = 8;

constexpr int TextWidth(std::string_view s, int sx) { return MarkTextWidth(s, sx); }

void Fill(uint32_t* argb, int pitch, int x, int y, int w, int h, uint32_t colour) {
    FillMarkRect(argb, pitch, x, y, w, h, colour);
}

void Text(uint32_t* argb, int pitch, std::string_view s, int x, int y, int sx, int sy) {
    DrawMarkText(argb, pitch, s, x, y, sx, sy, kMarkInk);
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
