// The headless machine's snapshots keep colour indexes: colours 8 and 1, shown black by the
// palette, stay distinct from 0 in the file.
#include <gtest/gtest.h>

#include <filesystem>

#include "display/display.h"
#include "platform/headless/headless_platform.h"
#include "tests/support/package_folder.h"
#include "tests/support/png_read.h"

namespace pelko {
namespace {

TEST(HeadlessSnapshot, WindowAndPlaneKeepIndexesThePaletteShowsBlack) {
    test::PackageFolder scratch;
    HeadlessOptions o;
    const std::string window = (scratch / "w.png").string(), plane = (scratch / "p.png").string();
    // The keys are retrace numbers: SetDisplayStart ends retrace 1 and WaitRetrace retrace 2, when
    // both PNGs are written.
    o.snaps[2] = {window};
    o.planes[2] = {plane};
    HeadlessPlatform platform(o);
    Display d(platform);
    // A 1280-pixel row makes x 1285 on row 20 plane row 21, column 5.
    SetLogicalScreen(d, 1280, 350);
    SetPaletteEntry(d, 8, 0);
    SetPaletteEntry(d, 1, 0);
    PlotPixel(d, kReplace, 8, 700, 10);
    PlotPixel(d, kReplace, 1, 701, 10);
    PlotPixel(d, kReplace, 14, 1285, 20);  // shows on the next row's start
    // Starting at 700, window row 10 shows plane columns 700, 701 and the unplotted 702 first;
    // window row 20, column 585 reaches column 700 + 585 = 1285, which is row 21, column 5.
    SetDisplayStart(d, 700, 0);            // retrace 1
    BlankScreen(d, 0);
    WaitRetrace(d, 1);  // retrace 2: the snapshots
    test::IndexedPng w = test::ReadIndexedPng(window), p = test::ReadIndexedPng(plane);
    ASSERT_TRUE(w.ok) << w.error;
    ASSERT_TRUE(p.ok) << p.error;
    ASSERT_EQ(w.width, 640);
    ASSERT_EQ(p.width, 1280);
    EXPECT_EQ(w.pixels[10 * 640 + 0], 8);
    EXPECT_EQ(w.pixels[10 * 640 + 1], 1);
    EXPECT_EQ(w.pixels[10 * 640 + 2], 0);
    EXPECT_EQ(w.pixels[20 * 640 + 585], 14);
    EXPECT_EQ(p.pixels[10 * 1280 + 700], 8);
    EXPECT_EQ(p.pixels[21 * 1280 + 5], 14);
    ASSERT_EQ(w.palette.size(), 16u);
    // The stored palette follows the set entries, so 8 and 1 are black in it while the pixels keep
    // their own indexes.
    EXPECT_EQ(w.palette[8], (std::array<uint8_t, 3>{0, 0, 0}));
    EXPECT_EQ(w.palette[1], (std::array<uint8_t, 3>{0, 0, 0}));
    EXPECT_EQ(w.palette[14], (std::array<uint8_t, 3>{255, 255, 85}));
}

// The window, written while blanked, holds only index 0, while the plane snapshot still shows the
// fill colour 12 at every pixel.
TEST(HeadlessSnapshot, ABlankedDisplayIsAllIndexZeroButThePlaneIsNot) {
    test::PackageFolder scratch;
    HeadlessOptions o;
    const std::string window = (scratch / "w.png").string(), plane = (scratch / "p.png").string();
    o.snaps[1] = {window};
    o.planes[1] = {plane};
    HeadlessPlatform platform(o);
    Display d(platform);
    FillRows(d, 0, 409, 12);
    BlankScreen(d, 1);
    WaitRetrace(d, 1);
    test::IndexedPng w = test::ReadIndexedPng(window), p = test::ReadIndexedPng(plane);
    ASSERT_TRUE(w.ok && p.ok);
    for (uint8_t v : w.pixels) ASSERT_EQ(v, 0);
    for (uint8_t v : p.pixels) ASSERT_EQ(v, 12);
}

}  // namespace
}  // namespace pelko
