// The font in the packed data file: blank space, ink for every printable character, shared
// baseline and cap height, no two printable glyphs alike, and rows that leave text lines
// 13 rows apart untouched. Set PELKO_FONT_PNG to a file name to get a sample page.
#include <gtest/gtest.h>

#include <cstdlib>
#include <set>

#include "common/numeric.h"
#include "platform/headless/headless_platform.h"
#include "tests/support/fixtures.h"

namespace pelko {
namespace {

struct Font {
    std::array<uint8_t, kFontBlockSize> block{};
    uint8_t Row(int ch, int r) const { return block[ch * 14 + r]; }
    bool InkInRows(int ch, int from, int to) const {
        for (int r = from; r <= to; ++r)
            if (Row(ch, r)) return true;
        return false;
    }
};

Font PackedFont() {
    HeadlessPlatform platform;
    Game g(platform, PELKO_PACKAGE_DIR);
    ReadFont(g.shell.folder, g.fontBuffer);
    Font f;
    f.block = g.fontBuffer;
    return f;
}

TEST(PackedFont, GlyphsShareTheirLinesAndDifferFromEachOther) {
    const Font f = PackedFont();
    EXPECT_FALSE(f.InkInRows(' ', 0, 13));
    std::set<std::vector<uint8_t>> shapes;
    for (int ch = 33; ch <= 126; ++ch) {
        EXPECT_TRUE(f.InkInRows(ch, 0, 13)) << "no ink for " << char(ch);
        EXPECT_FALSE(f.InkInRows(ch, 0, 0) || f.InkInRows(ch, 13, 13)) << "top or bottom row used by " << char(ch);
        for (int r = 0; r < 14; ++r) EXPECT_EQ(f.Row(ch, r) & 1, 0) << "column 7 used by " << char(ch);
        shapes.insert(std::vector<uint8_t>(f.block.begin() + ch * 14, f.block.begin() + ch * 14 + 14));
    }
    EXPECT_EQ(shapes.size(), 94u) << "two printable characters look alike";
    // Capitals and digits stand on row 10 with their tops on row 2; small letters reach below
    // row 10 only where they have descenders.
    for (char ch : std::string("ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789")) {
        EXPECT_TRUE(f.Row(ch, 2) && f.Row(ch, 10)) << ch;
        EXPECT_FALSE(f.InkInRows(ch, 0, 1) || f.InkInRows(ch, 11, 13)) << ch;
    }
    for (char ch : std::string("abcdefghijklmnopqrstuvwxyz")) {
        const bool descender = std::string("gjpqy").find(ch) != std::string::npos;
        EXPECT_EQ(f.InkInRows(ch, 11, 13), descender) << ch;
        EXPECT_TRUE(f.Row(ch, 5) || f.Row(ch, 6)) << ch;
        EXPECT_FALSE(f.InkInRows(ch, 0, 1)) << ch;
    }
}

TEST(PackedFont, SamplePageDrawsWithTheGamesTextOperation) {
    test::GameFixture fx;
    Game& g = fx.g();
    Font f = PackedFont();
    g.fontBuffer = f.block;
    Display& d = fx.d();
    SetFont(d, g.fontBuffer.data(), 14);
    const char* lines[] = {
        "THE QUICK BROWN FOX JUMPS OVER THE LAZY DOG.  0123456789",
        "the quick brown fox jumps over the lazy dog.  O0 Il1| 5S 2Z 8B",
        "!\"#$%&'()*+,-./:;<=>?@[\\]^_`{|}~",
        "PLEASE WAIT...INITIALIZING   DO YOU WANT INSTRUCTIONS ?",
        "GET READY !   Warping To Next System...   SCORE 0012850",
        "Hover above a pod with your nose up and hold Down arrow (or left Shift):",
        "the tractor beam lifts the pod into your tank, even through the rock.",
    };
    int y = 20;
    for (const char* l : lines) {
        DrawText(d, kReplace, l, 8, y, 15, 0, 8);
        y += 13;
    }
    DrawText(d, kReplace, "ADVANCE 9: 1UP 0500 FUEL 2000", 8, y + 6, 14, 0, 9);
    // The first character's ink where the glyph has it: 'T' has its bar on row 2.
    EXPECT_EQ(ReadPixel(d, 8, 22), 15);
    EXPECT_EQ(ReadPixel(d, 8, 20), 0);
    if (const char* path = std::getenv("PELKO_FONT_PNG")) {
        // Each pixel drawn 1.37 times as tall, as the 4:3 screen shows it, doubled.
        const int w = 640, h = 140, sh = RoundHalfEven(h * 1.37 * 2), sw = w * 2;
        std::vector<uint8_t> img(static_cast<size_t>(sw) * sh);
        for (int yy = 0; yy < sh; ++yy)
            for (int xx = 0; xx < sw; ++xx) img[yy * sw + xx] = d.plane[(yy * h / sh) * d.width + xx / 2];
        WriteIndexedPng(path, sw, sh, img.data(), kStandardEgaPalette.data());
    }
}

}  // namespace
}  // namespace pelko
