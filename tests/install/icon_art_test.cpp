// The game's icon: drawn from the game's own planet picture and ship, and scaled with the
// screen's pixel shape corrected.
#include "icon_art.h"

#include <gtest/gtest.h>

#include <array>
#include <set>

namespace pelko {
namespace {

TEST(IconArtTest, HoldsThePlanetAndTheThrustingShipCutToTheirEdges) {
    const IconArt art = DrawIconArt(7, 70);
    ASSERT_GT(art.width, 0);
    ASSERT_EQ(art.pixels.size(), static_cast<size_t>(art.width) * art.height);
    const std::set<int> colours(art.pixels.begin(), art.pixels.end());
    // The planet's hidden disc and its magenta lines, the light blue ship and its red flame.
    for (int c : {8, 13, 9, 12}) EXPECT_TRUE(colours.count(c)) << "colour " << c;
    // Cut to the edges: the first and last row and column each hold a drawn pixel.
    auto at = [&](int x, int y) { return art.pixels[static_cast<size_t>(y) * art.width + x]; };
    bool top = false, bottom = false, left = false, right = false;
    for (int x = 0; x < art.width; ++x) {
        top |= at(x, 0) != 0;
        bottom |= at(x, art.height - 1) != 0;
    }
    for (int y = 0; y < art.height; ++y) {
        left |= at(0, y) != 0;
        right |= at(art.width - 1, y) != 0;
    }
    EXPECT_TRUE(top && bottom && left && right);
}

// 48 x 35 game pixels fill a square on the screen (each pixel 48/35 as tall as wide).
IconArt SquareArt(uint8_t leftColour, uint8_t rightColour) {
    IconArt art;
    art.width = 48;
    art.height = 35;
    for (int y = 0; y < 35; ++y)
        for (int x = 0; x < 48; ++x) art.pixels.push_back(x < 24 ? leftColour : rightColour);
    return art;
}

std::array<int, 4> Pixel(const std::vector<uint8_t>& rgba, int size, int x, int y) {
    const uint8_t* p = &rgba[(static_cast<size_t>(y) * size + x) * 4];
    return {p[0], p[1], p[2], p[3]};
}

TEST(IconArtTest, ScalingCorrectsThePixelShapeAndCentresTheArt) {
    // The square is drawn 48 wide in a 49.92 side: a margin of 0.96 all round, one icon pixel
    // at size 52.
    const auto icon = ScaleIcon(SquareArt(10, 8), 52);
    ASSERT_EQ(icon.size(), 52u * 52 * 4);
    using P = std::array<int, 4>;
    EXPECT_EQ(Pixel(icon, 52, 0, 0), (P{0, 0, 0, 0}));
    EXPECT_EQ(Pixel(icon, 52, 1, 1), (P{0x55, 0xFF, 0x55, 255}));  // colour 10, light green
    EXPECT_EQ(Pixel(icon, 52, 1, 50), (P{0x55, 0xFF, 0x55, 255}));  // the art is as tall as wide
    EXPECT_EQ(Pixel(icon, 52, 1, 51), (P{0, 0, 0, 0}));
    EXPECT_EQ(Pixel(icon, 52, 50, 25), (P{0, 0, 0, 255}));  // colour 8 shows black, as in the game
    EXPECT_EQ(Pixel(icon, 52, 51, 25), (P{0, 0, 0, 0}));
    // Colour 0 is the transparent sky.
    EXPECT_EQ(Pixel(ScaleIcon(SquareArt(0, 10), 52), 52, 20, 20), (P{0, 0, 0, 0}));
}

TEST(IconArtTest, ScalingDownAveragesTheCoveredArea) {
    // At size 26 an icon pixel is 1.92 wide: the first column is half margin, half art.
    const auto icon = ScaleIcon(SquareArt(10, 10), 26);
    using P = std::array<int, 4>;
    const auto edge = Pixel(icon, 26, 0, 10);  // half covered: alpha 127.5
    EXPECT_EQ((P{edge[0], edge[1], edge[2], 0}), (P{0x55, 0xFF, 0x55, 0}));
    EXPECT_NEAR(edge[3], 128, 1);
    EXPECT_EQ(Pixel(icon, 26, 0, 0), (P{0x55, 0xFF, 0x55, 64}));  // a quarter covered
    EXPECT_EQ(Pixel(icon, 26, 12, 12), (P{0x55, 0xFF, 0x55, 255}));
    // Light green beside black: an icon pixel covering one column of each is their mean.
    const auto mixed = Pixel(ScaleIcon(SquareArt(10, 8), 25), 25, 12, 12);
    EXPECT_NEAR(mixed[0], 0x55 / 2.0, 1);
    EXPECT_NEAR(mixed[1], 0xFF / 2.0, 1);
    EXPECT_NEAR(mixed[2], 0x55 / 2.0, 1);
    EXPECT_EQ(mixed[3], 255);
}

}  // namespace
}  // namespace pelko
