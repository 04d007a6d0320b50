// The heading tables: every sine and cosine of the game, computed once at start-up.
#include "shell/headings.h"

#include <cmath>

#include "common/numeric.h"

namespace pelko {

namespace {
int Wrap(int h) { return h > 80 ? h - 80 : h; }
Point RoundPoint(double x, double y) { return {RoundHalfEven(x), RoundHalfEven(y)}; }
}  // namespace

void BuildHeadingTables(HeadingTables& t) {
    struct CirclePoint {
        float x, y;
    };
    CirclePoint circle[81] = {};  // CircleTable: lives only for the build
    const double pi = 4.0 * std::atan(1.0);
    for (int h = 1; h <= 80; ++h) {
        const double a = h / 80.0 * 2.0 * pi;
        circle[h].x = static_cast<float>(9.0 * std::cos(a));
        circle[h].y = static_cast<float>(9.0 * std::sin(a) * 0.703125);
        t.ThrustTable[h] = RoundPoint(170.0 * std::cos(a), 110.5 * std::sin(a));
    }
    for (int h = 1; h <= 80; ++h) {
        const int rA = Wrap(h + 50), rB = Wrap(h + 30), rX = Wrap(h + 40);
        int bA = rA - 4;
        if (bA < 1) bA += 80;
        const int bB = Wrap(rB + 4);
        t.NoseTable[h] = RoundPoint(circle[h].x, circle[h].y);
        t.RearATable[h] = RoundPoint(circle[rA].x, circle[rA].y);
        t.RearBTable[h] = RoundPoint(circle[rB].x, circle[rB].y);
        t.BeamATable[h] = RoundPoint(6.0 * circle[bA].x, 6.0 * circle[bA].y);
        t.BeamBTable[h] = RoundPoint(6.0 * circle[bB].x, 6.0 * circle[bB].y);
        t.ExhaustTable[h] = RoundPoint(1.25 * circle[rX].x, 1.25 * circle[rX].y);
    }
    t.BeamATable[27].x = 54;  // the one hand-set entry: that beam edge ends at (54, -20)
}

}  // namespace pelko
