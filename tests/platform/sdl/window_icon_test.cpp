// The window's icon compiled into PELKO100.EXE: the installed icons' picture, drawn at 64
// pixels.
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
    EXPECT_EQ(compiled, DrawIcon(64));
}

}  // namespace
}  // namespace pelko
