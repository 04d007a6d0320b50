// The point transform: the quadrant rule, truncating divisions, scales and offsets, failures.
#include <gtest/gtest.h>

#include <vector>

#include "display/transform.h"

namespace pelko {
namespace {

// Transforms one point about the centre (320, 133).
Point One(Point p, int angle, int scale, int offsetX = 0, int offsetY = 0) {
    Point out{-999, -999};
    TransformRecord r;
    r.angle = angle;
    r.centreX = 320;
    r.centreY = 133;
    r.offsetX = offsetX;
    r.offsetY = offsetY;
    r.scaleX = r.scaleY = scale;
    r.count = 1;
    r.source = &p;
    r.destination = &out;
    EXPECT_EQ(TransformPoints(r), 0);
    return out;
}

TEST(TransformTest, RotatesScalesAndMovesPoints) {
    struct Case {
        Point in;
        int angle, scale, offsetX, offsetY;
        Point out;
    };
    const Case cases[] = {
        // clang-format off
        {{64, 95}, 0, 100, 0, 0, {64, 95}},         // angle 0 leaves points alone
        {{544, 170}, 0, 100, 0, 0, {544, 170}},
        {{330, 133}, 90, 100, 0, 0, {320, 143}},    // clockwise on a screen whose y grows down
        {{330, 133}, 270, 100, 0, 0, {320, 123}},
        {{100, 50}, 180, 100, 0, 0, {540, 216}},    // (u, v) -> (-u, -v) exactly
        {{543, 97}, 180, 100, 0, 0, {97, 169}},
        {{325, 133}, 0, 50, 0, 0, {322, 133}},      // 5 x 50 / 100 truncates to 2
        {{315, 133}, 0, 50, 0, 0, {318, 133}},      // and -5 to -2
        {{320, 140}, 0, 0, 0, -99, {320, 34}},      // scale 0 collapses onto centre + offset
        {{400, 133}, 0, 100, 7, -3, {407, 130}},
        // 60 degrees: T[60] = 5000, T[30] = 8660. u = 100: rx = 50, ry = 86.
        {{420, 133}, 60, 100, 0, 0, {370, 219}},
        // 150 degrees: cos = -T[30], sin = T[60]. u = 100, v = 10:
        // rx = -86 - 5 = -91, ry = 50 + (-86600 / 10000 = -8) = 42.
        {{420, 143}, 150, 100, 0, 0, {229, 175}},
        // 225 degrees: cos = sin = -T[45] = -7071. u = 10, v = -3:
        // rx = -7 - 2 = -9 (each term truncated), ry = -7 + 2 = -5.
        {{330, 130}, 225, 100, 0, 0, {311, 128}},
        // 359 degrees: cos = T[1] = 9998, sin = -T[89] = -175. u = 200: rx = 199, ry = -3.
        {{520, 133}, 359, 100, 0, 0, {519, 130}},
        // clang-format on
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.in.x << "," << c.in.y << " angle " << c.angle);
        const Point p = One(c.in, c.angle, c.scale, c.offsetX, c.offsetY);
        EXPECT_EQ(p.x, c.out.x);
        EXPECT_EQ(p.y, c.out.y);
    }
}

TEST(TransformTest, RefusesAnEmptyListOrAnAngleOutOfRangeAndWritesNothing) {
    std::vector<Point> src = {{10, 10}, {20, 30}};
    for (auto [angle, count] : {std::pair{360, 2}, {-1, 2}, {0, 0}}) {
        std::vector<Point> dst = {{-7, -7}, {-7, -7}};
        TransformRecord r;
        r.angle = angle;
        r.count = count;
        r.source = src.data();
        r.destination = dst.data();
        EXPECT_EQ(TransformPoints(r), -1);
        EXPECT_EQ(dst[0], (Point{-7, -7}));
        EXPECT_EQ(dst[1], (Point{-7, -7}));
    }
}

}  // namespace
}  // namespace pelko
