// The machine's own letters, five by seven, for what it draws over the picture (the paused
// mark, the settings overlay, a notice): capitals, digits and a little punctuation.
#pragma once
#include <cstdint>
#include <string_view>

namespace pelko {

inline constexpr int kMarkGlyphW = 5, kMarkGlyphH = 7;

// The rows of a character's glyph, the leftmost column in bit 4; null for a space or a
// character without one (lower case is drawn as upper case).
const uint8_t* MarkGlyph(char ch);

// Width of `text` in pixels with each glyph pixel `sx` wide: a glyph plus one blank column a
// character, without the last blank column.
constexpr int MarkTextWidth(std::string_view text, int sx) {
    return text.empty() ? 0 : (static_cast<int>(text.size()) * (kMarkGlyphW + 1) - 1) * sx;
}

// Fills a rectangle of a 0xAARRGGBB picture, `pitch` pixels a row.
void FillMarkRect(uint32_t* argb, int pitch, int x, int y, int w, int h, uint32_t colour);
// Draws `text` with its top left corner at x, y, each glyph pixel sx x sy.
void DrawMarkText(uint32_t* argb, int pitch, std::string_view text, int x, int y, int sx, int sy, uint32_t ink);

}  // namespace pelko
