// The ship's 80 headings as integer tables: corners, beam edges, flame tip and thrust.
#pragma once
#include <array>

#include "common/point.h"

namespace pelko {

// The ship turns in DirectionCount headings, 1..80.
constexpr int kDirectionCount = 80;

using HeadingTable = std::array<Point, kDirectionCount + 1>;  // headings 1..80; entry 0 stays (0, 0)

struct HeadingTables {
    HeadingTable NoseTable{}, RearATable{}, RearBTable{}, ExhaustTable{}, BeamATable{}, BeamBTable{}, ThrustTable{};
};

// Builds every table once (the circle table exists only inside the build).
void BuildHeadingTables(HeadingTables& t);

}  // namespace pelko
