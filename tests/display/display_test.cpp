// The drawing plane's operations on small figures: exact pixels of lines and ellipses, what
// exclusive-or drawing leaves behind, flood fill bounds, linear addressing and the window,
// row fills, image capture bytes and placement, and addresses outside the plane memory.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <functional>
#include <set>
#include <utility>
#include <vector>

#include "display/display.h"
#include "platform/headless/headless_platform.h"

namespace pelko {
namespace {

using Points = std::set<std::pair<int, int>>;

struct Plane : testing::Test {
    HeadlessPlatform platform;
    Display d{platform};
    Plane() { SetLogicalScreen(d, 1280, 350); }

    // The pixels of colour c (any non-zero colour when c < 0) in a rectangle.
    Points Lit(int x1, int y1, int x2, int y2, int c = -1) const {
        Points out;
        for (int y = y1; y <= y2; ++y)
            for (int x = x1; x <= x2; ++x) {
                int v = ReadPixel(d, x, y);
                if (c < 0 ? v != 0 : v == c) out.insert({x, y});
            }
        return out;
    }
    static Points Offset(const Points& p, int dx, int dy) {
        Points out;
        for (auto [x, y] : p) out.insert({x + dx, y + dy});
        return out;
    }
};

TEST_F(Plane, LinesWriteTheExpectedPixelsEachOnceWhicheverEndComesFirst) {
    struct Case {
        int x1, y1, x2, y2;
        Points pixels;
    } cases[] = {
        {3, 12, 10, 10, {{3, 12}, {4, 12}, {5, 11}, {6, 11}, {7, 11}, {8, 11}, {9, 10}, {10, 10}}},
        {0, 0, 5, 2, {{0, 0}, {1, 0}, {2, 1}, {3, 1}, {4, 2}, {5, 2}}},
        {0, 0, 4, 2, {{0, 0}, {1, 1}, {2, 1}, {3, 2}, {4, 2}}},  // a tie steps the minor axis
        {0, 0, 2, 5, {{0, 0}, {0, 1}, {1, 2}, {1, 3}, {2, 4}, {2, 5}}},
        {0, 0, 4, 4, {{0, 0}, {1, 1}, {2, 2}, {3, 3}, {4, 4}}},  // dx = dy: a clean diagonal
        {2, 7, 2, 3, {{2, 3}, {2, 4}, {2, 5}, {2, 6}, {2, 7}}},
        {6, 1, 2, 1, {{2, 1}, {3, 1}, {4, 1}, {5, 1}, {6, 1}}},
        {4, 4, 4, 4, {{4, 4}}},
    };
    // At x 100 the line lies inside the plane memory; at x -2 it starts left of it, so the
    // pixels off the plane are dropped and the rest must be the same.
    for (const Case& c : cases) {
        for (int ox : {100, -2}) {
            for (bool reversed : {false, true}) {
                FillRows(d, 0, 40, 0);
                // Drawn with XOR: a pixel written twice would vanish.
                if (reversed)
                    DrawLine(d, kXor, 13, c.x2 + ox, c.y2 + 20, c.x1 + ox, c.y1 + 20);
                else
                    DrawLine(d, kXor, 13, c.x1 + ox, c.y1 + 20, c.x2 + ox, c.y2 + 20);
                Points want;
                for (auto [x, y] : Offset(c.pixels, ox, 20))
                    if (x >= 0) want.insert({x, y});
                EXPECT_EQ(Lit(0, 10, 120, 40, 13), want) << c.x1 << "," << c.y1 << " - " << c.x2 << "," << c.y2
                                                         << " at " << ox << (reversed ? " reversed" : "");
                EXPECT_EQ(Lit(0, 10, 120, 40).size(), want.size());
            }
        }
    }
}

TEST_F(Plane, XorTriangleLeavesItsCornersAndRestoresOnSecondDrawing) {
    FillRows(d, 0, 350, 2);
    const int x[3] = {100, 140, 120}, y[3] = {100, 110, 150};
    auto triangle = [&] {
        for (int i = 0; i < 3; ++i) DrawLine(d, kXor, 15, x[i], y[i], x[(i + 1) % 3], y[(i + 1) % 3]);
    };
    triangle();
    for (int i = 0; i < 3; ++i) EXPECT_EQ(ReadPixel(d, x[i], y[i]), 2) << "corner " << i;
    EXPECT_EQ(ReadPixel(d, 120, 105), 2 ^ 15);  // on the first side, away from the corners
    EXPECT_EQ(ReadPixel(d, 110, 125), 2 ^ 15);  // on the third side (from (120,150) to (100,100))
    triangle();
    EXPECT_EQ(Lit(90, 90, 150, 160, 2).size(), 61u * 71u);
}

TEST_F(Plane, EllipsesHaveTheMidpointOutline) {
    // The outlines as offsets from the centre: a wide and a tall ellipse, so both orders of
    // the two regions and the floor rules with a negative difference of squares are used.
    struct Case {
        int rx, ry;
        Points outline;
    } cases[] = {
        // clang-format off
        {5, 3, {{-5, -1}, {-5, 0}, {-5, 1}, {-4, -2}, {-4, 2}, {-3, -2}, {-3, 2}, {-2, -3}, {-2, 3}, {-1, -3}, {-1, 3}, {0, -3},
                {0, 3}, {1, -3}, {1, 3}, {2, -3}, {2, 3}, {3, -2}, {3, 2}, {4, -2}, {4, 2}, {5, -1}, {5, 0}, {5, 1}}},
        {2, 6, {{-2, -3}, {-2, -2}, {-2, -1}, {-2, 0}, {-2, 1}, {-2, 2}, {-2, 3}, {-1, -5}, {-1, -4}, {-1, 4}, {-1, 5},
                {0, -6}, {0, 6}, {1, -5}, {1, -4}, {1, 4}, {1, 5}, {2, -3}, {2, -2}, {2, -1}, {2, 0}, {2, 1}, {2, 2}, {2, 3}}},
        // clang-format on
    };
    for (const Case& c : cases) {
        FillRows(d, 0, 60, 0);
        DrawEllipse(d, kReplace, 9, 40, 30, c.rx, c.ry);
        EXPECT_EQ(Lit(20, 10, 60, 50), Offset(c.outline, 40, 30)) << c.rx << " x " << c.ry;
        // Under XOR the four axis ends are written twice and stay as they were.
        FillRows(d, 0, 60, 0);
        DrawEllipse(d, kXor, 9, 40, 30, c.rx, c.ry);
        Points once = Offset(c.outline, 40, 30);
        for (auto p : {std::pair{40 - c.rx, 30}, {40 + c.rx, 30}, {40, 30 - c.ry}, {40, 30 + c.ry}}) once.erase(p);
        EXPECT_EQ(Lit(20, 10, 60, 50), once) << c.rx << " x " << c.ry << " XOR";
    }
}

TEST_F(Plane, XorEllipseDrawnTwiceRestoresEveryPixel) {
    for (int y = 0; y < 350; ++y) DrawLine(d, kReplace, y % 16, 0, y, 1279, y);
    std::vector<uint8_t> before = d.plane;
    DrawEllipse(d, kXor, 11, 640, 175, 300, 160);
    EXPECT_EQ(ReadPixel(d, 340, 175), 175 % 16);  // axis end unchanged
    EXPECT_NE(d.plane, before);
    DrawEllipse(d, kXor, 11, 640, 175, 300, 160);
    EXPECT_EQ(d.plane, before);
}

TEST_F(Plane, FloodFillStaysInsideOutlinesThatOnlyTouchDiagonally) {
    // A diamond of four 45-degree lines: its outline pixels touch only at their corners.
    DrawLine(d, kReplace, 15, 50, 10, 60, 20);
    DrawLine(d, kReplace, 15, 60, 20, 50, 30);
    DrawLine(d, kReplace, 15, 50, 30, 40, 20);
    DrawLine(d, kReplace, 15, 40, 20, 50, 10);
    FloodFill(d, kReplace, 4, 50, 20);
    for (int y = 5; y <= 35; ++y)
        for (int x = 35; x <= 65; ++x) {
            int r = std::abs(x - 50) + std::abs(y - 20);
            int want = r == 10 ? 15 : (r < 10 ? 4 : 0);
            ASSERT_EQ(ReadPixel(d, x, y), want) << x << "," << y;
        }
    // Inside an ellipse outline, with XOR: the fill colour combines with the region's colour.
    FillRows(d, 0, 350, 6);
    DrawEllipse(d, kReplace, 15, 200, 100, 40, 25);
    FloodFill(d, kXor, 3, 200, 100);
    EXPECT_EQ(ReadPixel(d, 200, 100), 6 ^ 3);
    EXPECT_EQ(ReadPixel(d, 161, 100), 6 ^ 3);  // just inside the left axis end
    EXPECT_EQ(ReadPixel(d, 160, 100), 15);
    EXPECT_EQ(ReadPixel(d, 159, 100), 6);  // outside untouched
    EXPECT_EQ(ReadPixel(d, 200, 74), 6);
}

TEST_F(Plane, FloodFillIsBoundedByThePlaneAndIgnoresSeedsItCannotChange) {
    FillRows(d, 0, 351, 0);
    PlotPixel(d, kReplace, 9, 5, 350);  // below the plane's 350 rows
    std::vector<uint8_t> before = d.plane;
    FloodFill(d, kReplace, 0, 10, 10);    // the seed already has the fill colour
    FloodFill(d, kReplace, 2, 1280, 10);  // outside the plane's width
    FloodFill(d, kReplace, 2, 10, 350);   // outside its height
    FloodFill(d, kReplace, 2, -1, 10);
    EXPECT_EQ(d.plane, before);
    FloodFill(d, kReplace, 2, 700, 200);
    EXPECT_EQ(std::count(d.plane.begin(), d.plane.begin() + 1280 * 350, 2), 1280 * 350);
    EXPECT_EQ(ReadPixel(d, 0, 350), 0);  // the row below the plane is not part of the region
    EXPECT_EQ(ReadPixel(d, 5, 350), 9);
}

TEST_F(Plane, PixelsPastTheRowEndLandOnTheNextRowAndTheWindowShowsThem) {
    PlotPixel(d, kReplace, 12, 1285, 20);
    EXPECT_EQ(ReadPixel(d, 5, 21), 12);
    EXPECT_EQ(ReadPixel(d, 1285, 20), 12);
    SetDisplayStart(d, 700, 0);
    std::vector<uint8_t> w = platform.Window();
    EXPECT_EQ(w[20 * 640 + 585], 12);  // display column 585 of display row 20
    // Start 1279: column 0 shows plane column 1279, the rest the next row's first columns;
    // the bottom display line shows row 350, below the plane.
    PlotPixel(d, kReplace, 3, 1279, 7);
    PlotPixel(d, kReplace, 5, 0, 8);
    PlotPixel(d, kReplace, 14, 638, 350);
    SetDisplayStart(d, 1279, 0);
    w = platform.Window();
    EXPECT_EQ(w[7 * 640 + 0], 3);
    EXPECT_EQ(w[7 * 640 + 1], 5);
    EXPECT_EQ(w[349 * 640 + 639], 14);
}

TEST_F(Plane, FillRowsTakesACountAndReachesTheRowsBelowThePlane) {
    FillRows(d, 0, 409, 7);
    FillRows(d, 17, 350, 0);
    EXPECT_EQ(ReadPixel(d, 1279, 16), 7);
    EXPECT_EQ(Lit(0, 17, 1279, 366).size(), 0u);
    EXPECT_EQ(ReadPixel(d, 0, 367), 7);
    // What the bottom display line shows with the start past 640 is cleared as well.
    SetDisplayStart(d, 1000, 0);
    std::vector<uint8_t> w = platform.Window();
    EXPECT_TRUE(std::all_of(w.begin() + 17 * 640, w.end(), [](uint8_t v) { return v == 0; }));
}

TEST_F(Plane, GetImageKeepsTheColoursOfThePlanesAskedFor) {
    PlotPixel(d, kReplace, 15, 0, 1);   // all four planes, first row, first column
    PlotPixel(d, kReplace, 8, 24, 1);   // plane 3, last column
    PlotPixel(d, kReplace, 1, 8, 2);    // plane 0
    PlotPixel(d, kReplace, 4, 24, 10);  // plane 2, last row, last column
    PlotPixel(d, kReplace, 15, 25, 1);  // right of the rectangle
    PlotPixel(d, kReplace, 15, 3, 0);   // above it
    auto pixel = [](const ImageBuffer& img, int x, int y) { return int(img.pixels[size_t(y) * img.width + x]); };
    auto lit = [](const ImageBuffer& img) {
        return std::count_if(img.pixels.begin(), img.pixels.end(), [](uint8_t c) { return c != 0; });
    };

    ImageBuffer img;
    ASSERT_TRUE(GetImage(d, 15, 0, 1, 24, 10, img));
    EXPECT_EQ(img.width, 25);
    EXPECT_EQ(img.height, 10);
    EXPECT_EQ(img.planeMask, 15);
    EXPECT_EQ(pixel(img, 0, 0), 15);
    EXPECT_EQ(pixel(img, 24, 0), 8);
    EXPECT_EQ(pixel(img, 8, 1), 1);
    EXPECT_EQ(pixel(img, 24, 9), 4);
    EXPECT_EQ(lit(img), 4) << "nothing from outside the rectangle";

    // Only the planes asked for are kept; mask 0 captures nothing.
    ImageBuffer two;
    ASSERT_TRUE(GetImage(d, 5, 0, 1, 24, 10, two));
    EXPECT_EQ(two.planeMask, 5);
    EXPECT_EQ(pixel(two, 0, 0), 5);
    EXPECT_EQ(pixel(two, 24, 0), 0);
    EXPECT_EQ(pixel(two, 8, 1), 1);
    EXPECT_EQ(pixel(two, 24, 9), 4);
    ImageBuffer none;
    EXPECT_FALSE(GetImage(d, 0, 0, 1, 24, 10, none));
    EXPECT_TRUE(none.pixels.empty());
}

TEST_F(Plane, PutImageAtAnOddXChangesOnlyItsRectangle) {
    // A 13 x 5 picture with every colour, captured and placed at x = 301 on a grey plane.
    for (int i = 0; i < 65; ++i) PlotPixel(d, kReplace, i % 16, 20 + i % 13, 30 + i / 13);
    ImageBuffer img;
    ASSERT_TRUE(GetImage(d, 15, 20, 30, 32, 34, img));
    FillRows(d, 0, 350, 7);
    std::vector<uint8_t> grey = d.plane;
    PutImage(d, kReplace, 301, 50, img);
    for (int y = 45; y < 60; ++y)
        for (int x = 290; x < 325; ++x) {
            bool inside = x >= 301 && x <= 313 && y >= 50 && y <= 54;
            int want = inside ? ((x - 301) + 13 * (y - 50)) % 16 : 7;
            ASSERT_EQ(ReadPixel(d, x, y), want) << x << "," << y;  // black pixels replace too
        }
    // XOR: colour 0 leaves the screen alone, and a second placement restores it.
    d.plane = grey;
    PutImage(d, kXor, 301, 50, img);
    EXPECT_EQ(ReadPixel(d, 301, 50), 7);  // image colour 0
    EXPECT_EQ(ReadPixel(d, 302, 50), 7 ^ 1);
    PutImage(d, kXor, 301, 50, img);
    EXPECT_EQ(d.plane, grey);
    // Planes missing from the mask are left alone: planes 2 and 0 of colour 15 over grey 7.
    ImageBuffer white;
    FillRows(d, 0, 1, 15);
    ASSERT_TRUE(GetImage(d, 5, 0, 0, 2, 0, white));
    d.plane = grey;
    FillRows(d, 100, 1, 8);
    PutImage(d, kReplace, 11, 100, white);
    EXPECT_EQ(ReadPixel(d, 11, 100), 8 | 5);
    EXPECT_EQ(ReadPixel(d, 10, 100), 8);
    EXPECT_EQ(ReadPixel(d, 14, 100), 8);
}

TEST_F(Plane, AddressesOutsideThePlaneMemoryReadZeroAndAreNeverWritten) {
    // The memory ends after pixel 767 of row 409.
    PlotPixel(d, kReplace, 6, 767, 409);
    EXPECT_EQ(ReadPixel(d, 767, 409), 6);
    std::vector<uint8_t> before = d.plane;
    PlotPixel(d, kReplace, 6, 768, 409);
    PlotPixel(d, kReplace, 6, 0, 410);
    PlotPixel(d, kReplace, 6, -1, 5);
    PlotPixel(d, kReplace, 6, 5, -1);
    EXPECT_EQ(d.plane, before);
    for (auto [x, y] : {std::pair{768, 409}, {0, 410}, {-1, 5}, {5, -1}, {3000, 500}}) EXPECT_EQ(ReadPixel(d, x, y), 0);
    // Figures that run off the end keep the part inside and drop the rest.
    DrawLine(d, kReplace, 9, 700, 409, 900, 409);
    EXPECT_EQ(ReadPixel(d, 700, 409), 9);
    EXPECT_EQ(ReadPixel(d, 767, 409), 9);
    DrawEllipse(d, kXor, 9, 760, 405, 30, 20);
    DrawLine(d, kXor, 9, -20, -5, 30, 20);
    ImageBuffer img;
    ASSERT_TRUE(GetImage(d, 15, 760, 400, 800, 420, img));  // reads past the end as 0
    EXPECT_EQ(img.pixels[(409 - 400) * 41 + 7], ReadPixel(d, 767, 409));
    EXPECT_EQ(img.pixels[(409 - 400) * 41 + 8], 0);
    PutImage(d, kReplace, 760, 400, img);
    PutImage(d, kReplace, -5, -3, img);
    EXPECT_EQ(d.plane.size(), static_cast<size_t>(kPlanePixels));
}

// The window machine makes its picture again only when the count of changes moved: every
// operation that can change what the display shows moves it, reading never does.
TEST_F(Plane, EveryOperationThatChangesThePictureMovesTheChangeCount) {
    std::vector<uint8_t> font(256 * 14, 0xFF);
    SetFont(d, font.data(), 14);
    ImageBuffer img;
    ASSERT_TRUE(GetImage(d, 15, 0, 0, 7, 7, img));
    struct Case {
        const char* name;
        void (*op)(Display&, const ImageBuffer&);
    } cases[] = {
        {"PlotPixel", [](Display& x, const ImageBuffer&) { PlotPixel(x, kReplace, 3, 10, 10); }},
        {"DrawLine", [](Display& x, const ImageBuffer&) { DrawLine(x, kXor, 3, 0, 0, 30, 7); }},
        {"DrawEllipse", [](Display& x, const ImageBuffer&) { DrawEllipse(x, kReplace, 3, 50, 50, 9, 4); }},
        {"FloodFill", [](Display& x, const ImageBuffer&) { FloodFill(x, kReplace, 5, 200, 200); }},
        {"FillRows", [](Display& x, const ImageBuffer&) { FillRows(x, 5, 2, 1); }},
        {"FillClipWindow", [](Display& x, const ImageBuffer&) { FillClipWindow(x, kReplace, 2); }},
        {"PutImage", [](Display& x, const ImageBuffer& i) { PutImage(x, kReplace, 40, 40, i); }},
        {"DrawText", [](Display& x, const ImageBuffer&) { DrawText(x, kReplace, "AB", 8, 8, 15, 0, 8); }},
        {"SetPaletteEntry", [](Display& x, const ImageBuffer&) { SetPaletteEntry(x, 2, 0x3F); }},
        {"BlankScreen", [](Display& x, const ImageBuffer&) { BlankScreen(x, 1); }},
        {"SetDisplayStart", [](Display& x, const ImageBuffer&) { SetDisplayStart(x, 8, 0); }},
    };
    for (const Case& c : cases) {
        const uint64_t before = d.frame.changes;
        c.op(d, img);
        EXPECT_GT(d.frame.changes, before) << c.name;
    }
    const uint64_t before = d.frame.changes;
    ReadPixel(d, 10, 10);
    ASSERT_TRUE(GetImage(d, 15, 0, 0, 7, 7, img));
    WaitRetrace(d, 2);
    EXPECT_EQ(d.frame.changes, before);
}

// The machines paint, send and hash only the rows the drawing wrote since they last looked: every
// row an operation changes carries a count past the one before it, and it marks no row far from what it
// drew. Each case runs on a busy plane, through the fast paths and the pixel-by-pixel ones (a
// figure that runs off the plane's end, text past the row's end).
TEST_F(Plane, EveryRowAnOperationWritesIsMarkedWithANewerCount) {
    std::vector<uint8_t> font(256 * 14);
    for (size_t i = 0; i < font.size(); ++i) font[i] = static_cast<uint8_t>(i * 37 + 11);
    SetFont(d, font.data(), 14);
    for (int i = 0; i < kPlanePixels; ++i) d.plane[i] = static_cast<uint8_t>((i / 3 + i / 1280) & 15);
    ImageBuffer img, masked;
    ASSERT_TRUE(GetImage(d, 15, 13, 40, 13 + 96, 40 + 64, img));
    ASSERT_TRUE(GetImage(d, 5, 0, 0, 20, 9, masked));
    struct Case {
        const char* name;
        std::function<void(Display&)> op;
        int firstRow, lastRow;  // the rows it may mark
    } cases[] = {
        // clang-format off
        {"pixel past the row end", [](Display& x) { PlotPixel(x, kXor, 7, 1285, 20); }, 21, 21},
        {"sloped line", [](Display& x) { DrawLine(x, kXor, 3, 30, 90, 500, 60); }, 60, 90},
        {"steep line past the row end", [](Display& x) { DrawLine(x, kXor, 3, 1270, 10, 1300, 200); }, 10, 201},
        {"line off the plane's end", [](Display& x) { DrawLine(x, kReplace, 9, 700, 400, 900, 420); }, 400, 409},
        {"row", [](Display& x) { DrawLine(x, kXor, 5, 1000, 30, 1500, 30); }, 30, 31},
        {"column", [](Display& x) { DrawLine(x, kReplace, 6, 4, 300, 4, 120); }, 120, 300},
        {"ellipse", [](Display& x) { DrawEllipse(x, kXor, 11, 320, 175, 10, 7); }, 168, 182},
        {"ellipse off the plane's end", [](Display& x) { DrawEllipse(x, kXor, 11, 760, 405, 30, 20); }, 385, 409},
        {"flood fill", [](Display& x) {
             FillRows(x, 49, 22, 15);  // rows 50..69 of 0 between rows of 15
             FillRows(x, 50, 20, 0);
             FloodFill(x, kReplace, 4, 10, 60);
         }, 49, 70},
        {"clip window", [](Display& x) {
             SetClipWindow(x, 100, 200, 50, 12);
             FillClipWindow(x, kXor, 3);
             SetClipWindow(x, 0, 0, 2000, 350);
         }, 200, 211},
        {"picture by XOR", [&](Display& x) { PutImage(x, kXor, 301, 150, img); }, 150, 214},
        {"picture replacing", [&](Display& x) { PutImage(x, kReplace, 1250, 150, img); }, 150, 215},
        {"picture of two planes", [&](Display& x) { PutImage(x, kReplace, 7, 3, masked); }, 3, 12},
        {"text", [](Display& x) { DrawText(x, kReplace, "FUEL 0042", 650, 1, 10, 0, 8); }, 1, 14},
        {"text past the row end", [](Display& x) { DrawText(x, kXor, "SCORE", 1260, 100, 10, 0, 8); }, 100, 114},
        {"text off the plane's end", [](Display& x) { DrawText(x, kReplace, "AB", 700, 400, 15, 1, 8); }, 400, 409},
        {"row fill", [](Display& x) { FillRows(x, 17, 2, 4); }, 17, 18},
        // clang-format on
    };
    for (const Case& c : cases) {
        const std::vector<uint8_t> before = d.plane;
        const uint64_t since = d.frame.changes;
        c.op(d);
        ASSERT_NE(d.plane, before) << c.name << " drew nothing";
        for (int row = 0; row < kRecordRows; ++row) {
            const long from = static_cast<long>(row) * kPlaneRowPixels;
            const long to = std::min<long>(from + kPlaneRowPixels, kPlanePixels);
            const bool changed = !std::equal(d.plane.begin() + from, d.plane.begin() + to, before.begin() + from);
            const bool marked = RowChangedSince(d.frame, row, since);
            if (changed) {
                EXPECT_GT(d.frame.rowChanges[row], since) << c.name << ": row " << row;
            }
            if (marked) {
                EXPECT_TRUE(row >= c.firstRow && row <= c.lastRow) << c.name << ": marks row " << row;
            }
        }
    }
}

TEST(RowRecord, SpansOfTheLinearPlaneAskTheRowsTheyCover) {
    std::array<uint64_t, kRecordRows> rows{};
    rows[3] = 9;
    rows[kRecordRows - 1] = 9;
    Frame f{.rowChanges = rows.data()};
    EXPECT_TRUE(SpanChangedSince(f, 3 * 1280 + 1279, 3 * 1280 + 1280, 8));  // the row's last pixel
    EXPECT_FALSE(SpanChangedSince(f, 4 * 1280, 5 * 1280 + 640, 8));
    EXPECT_FALSE(SpanChangedSince(f, 3 * 1280, 4 * 1280, 9));  // not after the count
    EXPECT_TRUE(SpanChangedSince(f, kPlanePixels - 10, kPlanePixels + 600, 8));
    EXPECT_FALSE(SpanChangedSince(f, kPlanePixels, kPlanePixels + 640, 0));  // past the plane: never written
    Frame unrecorded;
    EXPECT_TRUE(SpanChangedSince(unrecorded, 0, 640, 100));
    EXPECT_TRUE(RowChangedSince(unrecorded, 5, 100));
}

}  // namespace
}  // namespace pelko
