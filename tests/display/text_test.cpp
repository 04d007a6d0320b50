// Text drawing with a tiny hand-made font: opaque cells, erasing with spaces, the advance,
// the clip window's right edge and the returned x.
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "tests/support/fixtures.h"

namespace pelko {
namespace {

// A font in which 'H' is a frame (every outer pixel inked), '#' and code 200 are solid, and
// every other glyph (the space too) is blank.
std::array<uint8_t, 8192> TinyFont() {
    std::array<uint8_t, 8192> f{};
    for (int r = 0; r < 14; ++r) {
        f['H' * 14 + r] = (r == 0 || r == 13) ? 0xFF : 0x81;
        f['#' * 14 + r] = 0xFF;
        f[200 * 14 + r] = 0xFF;
    }
    return f;
}

class TextTest : public ::testing::Test {
protected:
    void SetUp() override {
        SetFont(fx.d(), font.data(), 14);
        FillRows(fx.d(), 0, 350, 5);  // a background the text must overwrite or keep
    }
    int Px(int x, int y) { return ReadPixel(fx.d(), x, y); }
    test::GameFixture fx;
    std::array<uint8_t, 8192> font = TinyFont();
};

TEST_F(TextTest, CellsAreOpaqueAndSpacesEraseThemExactly) {
    for (int advance : {8, 9}) {
        SCOPED_TRACE(advance);
        FillRows(fx.d(), 0, 350, 5);
        const int x = 100, y = 40;
        EXPECT_EQ(DrawText(fx.d(), kReplace, "H#H", x, y, 10, 0, advance), x + 3 * advance);
        EXPECT_EQ(Px(x, y), 10);
        EXPECT_EQ(Px(x + 3, y + 5), 0);  // clear glyph bits take the background colour
        EXPECT_EQ(Px(x + advance + 4, y + 6), 10);
        DrawText(fx.d(), kReplace, "   ", x, y, 10, 0, advance);
        for (int c = 0; c < 3; ++c)
            for (int r = 0; r < 14; ++r)
                for (int k = 0; k < 8; ++k) ASSERT_EQ(Px(x + c * advance + k, y + r), 0) << c << " " << k << " " << r;
        // Outside the cells nothing changed: the gap columns between cells with advance 9,
        // the rows above and below, the columns before and after.
        for (int r = -1; r <= 14; ++r) {
            EXPECT_EQ(Px(x - 1, y + r), 5);
            EXPECT_EQ(Px(x + 2 * advance + 8, y + r), 5);
            if (advance == 9) {
                EXPECT_EQ(Px(x + 8, y + r), 5);
                EXPECT_EQ(Px(x + 17, y + r), 5);
            }
        }
        EXPECT_EQ(Px(x + 4, y - 1), 5);
        EXPECT_EQ(Px(x + 4, y + 14), 5);
    }
}

TEST_F(TextTest, TextAtAnUnalignedXLeavesTheColumnsBeforeItAlone) {
    DrawText(fx.d(), kReplace, "H", 3, 0, 10, 0, 8);
    for (int r = 0; r < 14; ++r) {
        for (int x = 0; x <= 2; ++x) EXPECT_EQ(Px(x, r), 5);
        EXPECT_EQ(Px(3, r), 10);
        EXPECT_EQ(Px(10, r), 10);
        EXPECT_EQ(Px(11, r), 5);
    }
    EXPECT_EQ(Px(5, 5), 0);
}

TEST_F(TextTest, InkStopsAtTheClipWindowsRightEdgeButTheBackgroundDoesNot) {
    SetClipWindow(fx.d(), 0, 0, 368, 350);  // right edge 367
    DrawText(fx.d(), kReplace, std::string(11, '#'), 270, 100, 15, 0, 9);
    for (int r = 0; r < 14; ++r) {
        EXPECT_EQ(Px(351, 100 + r), 15);  // the tenth cell, 351..358, is whole
        EXPECT_EQ(Px(358, 100 + r), 15);
        EXPECT_EQ(Px(360, 100 + r), 15);  // the eleventh cell, 360..367
        EXPECT_EQ(Px(366, 100 + r), 15);
        EXPECT_EQ(Px(367, 100 + r), 0);
        EXPECT_EQ(Px(368, 100 + r), 5);
    }
}

TEST_F(TextTest, ResultAndHighCodes) {
    EXPECT_EQ(DrawText(fx.d(), kReplace, "GET READY !", 275, 20, 12, 0, 8), 363);
    EXPECT_EQ(DrawText(fx.d(), kReplace, "", 40, 200, 12, 0, 8), 40);
    EXPECT_EQ(Px(40, 200), 5);
    DrawText(fx.d(), kReplace, std::string(1, static_cast<char>(200)), 40, 200, 12, 0, 8);
    EXPECT_EQ(Px(40, 200), 12);
    EXPECT_EQ(Px(47, 213), 12);
}

}  // namespace
}  // namespace pelko
