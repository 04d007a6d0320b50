// The planet world's width: it wraps around, column kWorldWidth being column 0 again.
#pragma once

namespace pelko {

constexpr int kWorldWidth = 1280;
constexpr int kWorldLastColumn = kWorldWidth - 1;

// A column up to one turn outside the world, brought back into it.
constexpr int WrapWorldX(int x) {
    if (x > kWorldLastColumn) return x - kWorldWidth;
    if (x < 0) return x + kWorldWidth;
    return x;
}

// A column of the world's next turn brought back into the first (columns to the left stay).
constexpr int FirstTurnX(int x) { return x > kWorldLastColumn ? x - kWorldWidth : x; }

}  // namespace pelko
