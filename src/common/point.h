// A point or an offset on the drawing plane.
#pragma once

namespace pelko {

struct Point {
    int x = 0, y = 0;
    bool operator==(const Point& o) const { return x == o.x && y == o.y; }
};

}  // namespace pelko
