// The window as the screen shows it: the one-pass conversion to the window's 32-bit colours
// agrees with the window rule and the palette, and knows the EGA colours.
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

}  // namespace
}  // namespace pelko
