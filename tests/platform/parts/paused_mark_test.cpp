// The paused mark on a small fixture: the picture around it at half brightness, the frame, the
// ground and the letters in their colours, and nothing outside the 640 x 350 rows touched.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "platform/parts/paused_mark.h"

namespace pelko {
namespace {

TEST(PausedMark, DimsThePictureAndFramesItsWordsInTheMiddle) {
    constexpr int kPitch = 700;  // rows longer than the picture: the spare columns stay as they were
    std::vector<uint32_t> argb(static_cast<size_t>(kPitch) * 350, 0xFFFFFFFFu);
    for (int r = 0; r < 350; ++r) argb[static_cast<size_t>(r) * kPitch + 5] = 0xFFAA5500u;
    DrawPausedMark(argb.data(), kPitch);
    auto at = [&](int x, int y) { return argb[static_cast<size_t>(y) * kPitch + x]; };

    const MarkRect m = PausedMarkRect();
    EXPECT_EQ(m.x, (640 - m.w) / 2);
    EXPECT_EQ(m.y, (350 - m.h) / 2);
    EXPECT_GT(m.w, 150);
    EXPECT_LT(m.w, 320);
    EXPECT_EQ(at(0, 0), 0xFF7F7F7Fu);    // white at half brightness
    EXPECT_EQ(at(5, 100), 0xFF552A00u);  // each channel halved
    EXPECT_EQ(at(639, 349), 0xFF7F7F7Fu);
    EXPECT_EQ(at(640, 0), 0xFFFFFFFFu);  // past the picture: untouched
    EXPECT_EQ(at(m.x, m.y), kMarkFrame);
    EXPECT_EQ(at(m.x + m.w - 1, m.y + m.h - 1), kMarkFrame);
    EXPECT_EQ(at(m.x + 3, m.y + 3), kMarkGround);
    EXPECT_EQ(at(m.x - 1, m.y), 0xFF7F7F7Fu);  // just outside the frame

    // The letters: ink inside the frame only, in both lines, and the ground between them.
    int inkTop = 0, inkBottom = 0, inkOutside = 0;
    for (int y = 0; y < 350; ++y)
        for (int x = 0; x < 640; ++x) {
            if (at(x, y) != kMarkInk) continue;
            const bool inside = x > m.x && x < m.x + m.w - 1 && y > m.y && y < m.y + m.h - 1;
            if (!inside)
                ++inkOutside;
            else if (y < m.y + m.h / 2)
                ++inkTop;
            else
                ++inkBottom;
        }
    EXPECT_EQ(inkOutside, 0);
    EXPECT_GT(inkTop, 6 * 12 * 12);     // six big letters of at least a dozen 4 x 3 dots
    EXPECT_GT(inkBottom, 11 * 10 * 4);  // eleven small letters of at least ten 2 x 2 dots
    // "P", the first big letter, has its upright on the left: a column of ink 21 rows tall.
    const int px = (640 - (6 * 6 - 1) * 4) / 2;
    for (int y = m.y + 2 + 9; y < m.y + 2 + 9 + 21; ++y) EXPECT_EQ(at(px, y), kMarkInk) << y;
}

}  // namespace
}  // namespace pelko
