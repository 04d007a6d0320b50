// Number rules shared by every subsystem: the game rounds reals to the nearest integer with
// halves going to the even neighbour, and keeps most values in 16-bit signed integers.
#pragma once
#include <cmath>
#include <cstdint>

namespace pelko {

// Nearest integer, halves to even (110.5 -> 110, -110.5 -> -110, 2.5 -> 2, 3.5 -> 4).
inline int RoundHalfEven(double v) { return static_cast<int>(std::nearbyint(v)); }

// Plain Euclidean distance, as the map's planet and sun tests compute it.
inline double Distance(double x1, double y1, double x2, double y2) {
    double dx = x1 - x2, dy = y1 - y2;
    return std::sqrt(dx * dx + dy * dy);
}

}  // namespace pelko
