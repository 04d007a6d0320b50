// The window's icon compiled into PELKO100.EXE: the installed icons' picture, drawn by the
// game's own drawing at 64 pixels.
#include <gtest/gtest.h>

#include <iterator>
#include <vector>

#include "icon_art.h"
#include "window_icon.h"

namespace pelko {
namespace {

TEST(WindowIcon, IsTheInstalledIconsPictureAt64Pixels) {
    ASSERT_EQ(kWindowIconSize, 64);
    const std::vector<uint8_t> compiled(std::begin(kWindowIconRgba), std::end(kWindowIconRgba));
    // The planet of two squares in an eight-pointed star, and the ship thrusting away from it.
    EXPECT_EQ(compiled, ScaleIcon(DrawIconArt(7, 70), 64));
    // Not an empty picture: opaque pixels in the middle, clear corners.
    EXPECT_EQ(compiled[3], 0);
    int opaque = 0;
    for (size_t i = 3; i < compiled.size(); i += 4) opaque += compiled[i] == 255;
    EXPECT_GT(opaque, 64 * 64 / 8);
}

}  // namespace
}  // namespace pelko
