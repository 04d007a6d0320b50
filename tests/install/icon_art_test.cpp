// The game's icon, drawn for each size: whole pixels and fewer lines where it is small, smooth
// lines at full detail where it is large, and the same picture as an SVG document.
#include "icon_art.h"

#include <gtest/gtest.h>

#include <array>
#include <set>
#include <string>

namespace pelko {
namespace {

using Rgba = std::array<int, 4>;
constexpr Rgba kClear{0, 0, 0, 0}, kDisc{0, 0, 0, 255}, kShip{0x55, 0x55, 0xFF, 255}, kFlame{0xFF, 0x55, 0x55, 255},
    kPlanet{0xFF, 0x55, 0xFF, 255};

Rgba Pixel(const std::vector<uint8_t>& icon, int size, int x, int y) {
    const uint8_t* p = &icon[(static_cast<size_t>(y) * size + x) * 4];
    return {p[0], p[1], p[2], p[3]};
}

TEST(IconArt, DetailFollowsTheSize) {
    EXPECT_EQ(DetailFor(16), IconDetail::kTiny);
    EXPECT_EQ(DetailFor(24), IconDetail::kSmall);
    EXPECT_EQ(DetailFor(32), IconDetail::kSmall);
    EXPECT_EQ(DetailFor(48), IconDetail::kFull);
    EXPECT_EQ(DetailFor(256), IconDetail::kFull);
}

TEST(IconArt, SmallIconsAreWholePixelsOfTheGamesColoursWithTheShipInThem) {
    const struct {
        int size;
        int x, y;
        Rgba want;
    } cases[] = {
        {16, 0, 0, kClear},   {16, 13, 1, kShip},   {16, 6, 5, kFlame},   {16, 1, 7, kPlanet},
        {16, 4, 10, kDisc},   {16, 10, 12, kClear}, {24, 20, 2, kShip},   {24, 10, 8, kFlame},
        {24, 2, 11, kPlanet}, {24, 6, 16, kDisc},   {24, 0, 16, kPlanet},  // a point of the star: the second square is
                                                                           // drawn at 24 px only
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.size) + " px at " + std::to_string(c.x) + ", " + std::to_string(c.y));
        EXPECT_EQ(Pixel(DrawIcon(c.size), c.size, c.x, c.y), c.want);
    }
    for (int size : {16, 24, 32}) {
        const std::vector<uint8_t> icon = DrawIcon(size);
        ASSERT_EQ(icon.size(), static_cast<size_t>(size) * size * 4);
        for (int y = 0; y < size; ++y)
            for (int x = 0; x < size; ++x) {
                const Rgba p = Pixel(icon, size, x, y);
                EXPECT_TRUE(p == kClear || p == kDisc || p == kShip || p == kFlame || p == kPlanet)
                    << size << " px at " << x << ", " << y;
            }
    }
}

TEST(IconArt, LargeIconsAreDrawnAtTheirSizeWithSmoothEdges) {
    const std::vector<uint8_t> icon = DrawIcon(256);
    EXPECT_EQ(Pixel(icon, 256, 220, 40), kShip);    // the ship's right side, 6 px wide lines
    EXPECT_EQ(Pixel(icon, 256, 82, 174), kPlanet);  // the planet's centre, where the spokes meet
    EXPECT_EQ(Pixel(icon, 256, 160, 100), kDisc);   // inside the ship: black sky
    EXPECT_EQ(Pixel(icon, 256, 180, 160), kClear);
    // Edges are smooth: partly covered pixels, not steps of enlarged game pixels.
    std::set<int> alphas;
    for (size_t i = 3; i < icon.size(); i += 4) alphas.insert(icon[i]);
    EXPECT_GT(alphas.size(), 20u);
}

TEST(IconArt, TheSvgHoldsTheSameShapes) {
    const std::string svg = IconSvg();
    EXPECT_EQ(svg.rfind("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<svg xmlns=\"http://www.w3.org/2000/svg\" "
                        "width=\"256\" height=\"256\" viewBox=\"0 0 256 256\">",
                        0),
              0u);
    auto count = [&](const std::string& what) {
        size_t n = 0;
        for (size_t at = svg.find(what); at != std::string::npos; at = svg.find(what, at + 1)) ++n;
        return n;
    };
    EXPECT_EQ(count("<circle "), 1u);             // the planet's disc
    EXPECT_EQ(count("stroke=\"#FF55FF\""), 16u);  // two squares and eight spokes
    EXPECT_EQ(count("stroke=\"#5555FF\""), 3u);   // the ship
    EXPECT_EQ(count("stroke=\"#FF5555\""), 2u);   // its flame
    EXPECT_EQ(count("<polygon "), 1u);            // the sky inside the ship
    EXPECT_NE(svg.find("<circle cx=\"81.92\" cy=\"174.08\" r=\"66.816\" fill=\"#000000\"/>"), std::string::npos);
    EXPECT_EQ(svg.substr(svg.size() - 7), "</svg>\n");
}

}  // namespace
}  // namespace pelko
