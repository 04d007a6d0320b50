// Sharp scaling on the processor: the taps of small sizes worked out by hand, every picture
// pixel keeping the same weight at an awkward scale, and a tiny picture scaled both ways.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "platform/parts/sharp_scaler.h"

namespace pelko {
namespace {

using Tap = SharpScaler::Tap;

TEST(SharpScaler, TapsCopyInsideAPixelAndMixAcrossItsBoundary) {
    // 2 to 3: [0, 2/3) inside pixel 0; [2/3, 4/3) half each; [4/3, 2) inside pixel 1.
    EXPECT_EQ(SharpScaler::Taps(2, 3), (std::vector<Tap>{{0, 256}, {0, 128}, {1, 256}}));
    // Whole multiples are plain copies.
    EXPECT_EQ(SharpScaler::Taps(2, 4), (std::vector<Tap>{{0, 256}, {0, 256}, {1, 256}, {1, 256}}));
    // 3 to 4: [0, .75) | [.75, 1.5): a third of it in pixel 0 | [1.5, 2.25): two thirds in 1 | [2.25, 3).
    EXPECT_EQ(SharpScaler::Taps(3, 4), (std::vector<Tap>{{0, 256}, {0, 85}, {1, 171}, {2, 256}}));
    EXPECT_EQ(SharpScaler::Taps(5, 5), (std::vector<Tap>{{0, 256}, {1, 256}, {2, 256}, {3, 256}, {4, 256}}));
}

TEST(SharpScaler, EveryPicturePixelWeighsTheSameWhereverItFalls) {
    for (int out : {641, 853, 1000, 1366, 1920}) {
        const std::vector<Tap> taps = SharpScaler::Taps(640, out);
        std::vector<int> weight(640, 0);
        for (const Tap& t : taps) {
            weight[t.first] += t.weight;
            if (t.weight < 256) weight[t.first + 1] += 256 - t.weight;
        }
        const double want = 256.0 * out / 640;
        for (int k = 0; k < 640; ++k) ASSERT_NEAR(weight[k], want, 1.0) << out << " wide, pixel " << k;
    }
}

TEST(SharpScaler, ScalesATinyPictureAcrossAndDown) {
    // Two by two: white, black / red, blue; to three by three.
    const uint32_t src[] = {0xFFFFFFFFu, 0xFF000000u, 0xFFFF0000u, 0xFF0000FFu};
    std::vector<uint32_t> dst(4 * 3, 0xDEADBEEFu);  // a pitch of 4: the fourth column is left alone
    SharpScaler scaler;
    scaler.Scale(src, 2, 2, 2, dst.data(), 3, 3, 4);
    EXPECT_EQ(dst, (std::vector<uint32_t>{
                       0xFFFFFFFFu,
                       0xFF7F7F7Fu,
                       0xFF000000u,
                       0xDEADBEEFu,  //
                       0xFFFF7F7Fu,
                       0xFF7F3F7Fu,
                       0xFF00007Fu,
                       0xDEADBEEFu,  // halfway down, mixed
                       0xFFFF0000u,
                       0xFF7F007Fu,
                       0xFF0000FFu,
                       0xDEADBEEFu,
                   }));
}

TEST(SharpScaler, OnlyTheRowsMadeFromChangedPictureRowsAreMadeAgain) {
    // 2 to 3 rows: output row 1 mixes picture rows 0 and 1.
    EXPECT_EQ(SharpScaler::OutputRows(2, 3, 0, 1), (SharpScaler::RowSpan{0, 2}));
    EXPECT_EQ(SharpScaler::OutputRows(2, 3, 1, 2), (SharpScaler::RowSpan{1, 3}));
    EXPECT_TRUE(SharpScaler::OutputRows(2, 3, 1, 1).empty());
    // Whole multiples: rows 5..7 of 350 are rows 10..15 of 700.
    EXPECT_EQ(SharpScaler::OutputRows(350, 700, 5, 8), (SharpScaler::RowSpan{10, 16}));
    EXPECT_EQ(SharpScaler::OutputRows(350, 700, -3, 1000), (SharpScaler::RowSpan{0, 700}));

    // A picture 4 wide and 5 high to 6 by 9; after row 2 changes, making the rows it reaches
    // again gives just what scaling the whole changed picture gives.
    std::vector<uint32_t> src(4 * 5);
    for (size_t i = 0; i < src.size(); ++i) src[i] = 0xFF000000u | static_cast<uint32_t>(i * 0x0A0B0C);
    SharpScaler scaler;
    std::vector<uint32_t> shown(6 * 9);
    scaler.Scale(src.data(), 4, 5, 4, shown.data(), 6, 9, 6);
    for (int x = 0; x < 4; ++x) src[2 * 4 + x] = 0xFFFFFFFFu;
    const SharpScaler::RowSpan rows = SharpScaler::OutputRows(5, 9, 2, 3);
    EXPECT_EQ(rows, (SharpScaler::RowSpan{3, 6}));
    scaler.ScaleRows(src.data(), 4, 5, 4, shown.data() + rows.first * 6, 6, 9, 6, rows);
    std::vector<uint32_t> whole(6 * 9);
    SharpScaler().Scale(src.data(), 4, 5, 4, whole.data(), 6, 9, 6);
    EXPECT_EQ(shown, whole);
}

}  // namespace
}  // namespace pelko
