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
                       0xFFFFFFFFu, 0xFF7F7F7Fu, 0xFF000000u, 0xDEADBEEFu,  //
                       0xFFFF7F7Fu, 0xFF7F3F7Fu, 0xFF00007Fu, 0xDEADBEEFu,  // halfway down, mixed
                       0xFFFF0000u, 0xFF7F007Fu, 0xFF0000FFu, 0xDEADBEEFu,
                   }));
}

}  // namespace
}  // namespace pelko
