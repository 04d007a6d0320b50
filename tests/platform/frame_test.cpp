// The window as the screen shows it: the window rule at any row stride, the one-pass conversion
// to the window's 32-bit colours, and the EGA colours in both pixel layouts.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "display/display.h"
#include "platform/frame.h"

namespace pelko {
namespace {

constexpr int kW = 640, kH = 350;

TEST(ComposeWindowArgb, MatchesTheWindowRuleThroughThePalette) {
    std::vector<uint8_t> plane(kPlanePixels);
    uint32_t seed = 12345;
    for (uint8_t& p : plane) {
        seed = seed * 1103515245u + 12345u;
        p = (seed >> 16) & 15;
    }
    std::array<uint8_t, 16> palette = kStandardEgaPalette;
    palette[8] = 0;
    palette[1] = 0;
    uint8_t rgb[16][3];
    PaletteToRgb(palette.data(), rgb);
    const int pitch = kW + 8;  // a texture row may be longer than the window's
    for (int start : {0, 640, 700, 1279, 2047}) {
        Frame f{.plane = plane.data(), .displayStart = start, .palette = palette.data()};
        std::vector<uint8_t> index(kW * kH);
        ComposeWindow(f, index.data());
        std::vector<uint32_t> argb(pitch * kH, 0x12345678u);
        ComposeWindowArgb(f, argb.data(), pitch);
        for (int r = 0; r < kH; ++r) {
            for (int j = 0; j < kW; ++j) {
                const uint8_t* c = rgb[index[r * kW + j]];
                uint32_t want = 0xFF000000u | (c[0] << 16) | (c[1] << 8) | c[2];
                ASSERT_EQ(argb[r * pitch + j], want) << "start " << start << " at " << j << "," << r;
            }
            for (int j = kW; j < pitch; ++j) ASSERT_EQ(argb[r * pitch + j], 0x12345678u) << "padding touched";
        }
    }
}

TEST(ComposeWindowArgb, ShowsTheEgaColoursAndBlanksToBlack) {
    std::vector<uint8_t> plane(kPlanePixels);
    for (int i = 0; i < 16; ++i) plane[i] = static_cast<uint8_t>(i);
    Frame f{.plane = plane.data(), .displayStart = 0, .palette = kStandardEgaPalette.data()};
    std::vector<uint32_t> argb(kW * kH);
    ComposeWindowArgb(f, argb.data(), kW);
    const uint32_t want[16] = {0xFF000000, 0xFF0000AA, 0xFF00AA00, 0xFF00AAAA, 0xFFAA0000, 0xFFAA00AA,
                               0xFFAA5500, 0xFFAAAAAA, 0xFF555555, 0xFF5555FF, 0xFF55FF55, 0xFF55FFFF,
                               0xFFFF5555, 0xFFFF55FF, 0xFFFFFF55, 0xFFFFFFFF};
    for (int i = 0; i < 16; ++i) EXPECT_EQ(argb[i], want[i]) << "colour " << i;
    f.blanked = true;
    ComposeWindowArgb(f, argb.data(), kW);
    for (uint32_t v : argb) ASSERT_EQ(v, 0xFF000000u);
}

TEST(ComposeWindow, FollowsTheFramesRowStrideAndStopsAtThePlanesEnd) {
    // Each plane pixel holds its column modulo 16 at a stride of 1000: a window row of another
    // stride would show the wrong columns.
    constexpr int kStride = 1000;
    std::vector<uint8_t> plane(kPlanePixels);
    for (int i = 0; i < kPlanePixels; ++i) plane[i] = static_cast<uint8_t>((i % kStride + i / kStride) & 15);
    Frame f{.plane = plane.data(), .stride = kStride, .displayStart = 3 * kStride + 10};
    std::vector<uint8_t> index(kW * kH);
    ComposeWindow(f, index.data());
    EXPECT_EQ(index[0], (10 + 3) & 15);
    EXPECT_EQ(index[2 * kW + 5], (15 + 5) & 15);  // row 2: plane row 5, column 15
    EXPECT_EQ(index[349 * kW + 639], (649 + 352) & 15);
    // Near the end of the plane the rows run out: pixels past it show index 0.
    f.displayStart = kPlanePixels - 100;
    std::fill(plane.end() - 100, plane.end(), uint8_t{7});
    ComposeWindow(f, index.data());
    EXPECT_EQ(index[99], 7);
    EXPECT_EQ(index[100], 0);
    EXPECT_EQ(index[kW + 1], 0);
}

TEST(PaletteColours, TheSameColourInEitherLayout) {
    const auto argb = PaletteColours(kStandardEgaPalette.data(), PixelLayout::kArgbWords);
    const auto rgba = PaletteColours(kStandardEgaPalette.data(), PixelLayout::kRgbaBytes);
    EXPECT_EQ(argb[6], 0xFFAA5500u);  // brown: red AA, green 55
    EXPECT_EQ(rgba[6], 0xFF0055AAu);  // the same, as the bytes AA 55 00 FF in memory
    EXPECT_EQ(argb[9], 0xFF5555FFu);
    EXPECT_EQ(rgba[9], 0xFFFF5555u);
}

}  // namespace
}  // namespace pelko
