// Rotating, scaling and moving a point list (the title logo) in integer arithmetic: cosines
// and sines come from a 91-entry table of cos(i degrees) x 10000, and every division truncates.
#include "display/transform.h"

#include <array>
#include <cmath>

#include "common/numeric.h"

namespace pelko {

namespace {

using CosineTable = std::array<int, 91>;

const CosineTable& Cosines() {
    static const CosineTable table = [] {
        CosineTable t{};
        const double degree = std::atan(1.0) / 45.0;
        for (int i = 0; i <= 90; ++i) t[i] = RoundHalfEven(std::cos(i * degree) * 10000.0);
        return t;
    }();
    return table;
}

}  // namespace

int TransformPoints(const TransformRecord& record) {
    const TransformRecord r = record;  // the caller may change the record afterwards
    if (r.count == 0 || r.angle < 0 || r.angle > 359) return -1;
    const CosineTable& T = Cosines();
    const int a = r.angle;
    int cv, sv;  // cosine and sine x 10000, by quadrant
    if (a < 90) {
        cv = T[a];
        sv = T[90 - a];
    } else if (a < 180) {
        cv = -T[180 - a];
        sv = T[a - 90];
    } else if (a < 270) {
        cv = -T[a - 180];
        sv = -T[270 - a];
    } else {
        cv = T[360 - a];
        sv = -T[a - 270];
    }
    for (int i = 0; i < r.count; ++i) {
        const int32_t u = r.source[i].x - r.centreX;
        const int32_t v = r.source[i].y - r.centreY;
        // Each term is divided on its own; C++ division truncates towards zero.
        const int32_t rx = (u * cv) / 10000 - (v * sv) / 10000;
        const int32_t ry = (u * sv) / 10000 + (v * cv) / 10000;
        r.destination[i].x = (rx * r.scaleX) / 100 + r.centreX + r.offsetX;
        r.destination[i].y = (ry * r.scaleY) / 100 + r.centreY + r.offsetY;
    }
    return 0;
}

}  // namespace pelko
