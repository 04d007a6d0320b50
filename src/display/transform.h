// Rotating, scaling and moving a point list in integer arithmetic with a cosine table.
#pragma once
#include <vector>

#include "common/point.h"

namespace pelko {

struct TransformRecord {
    int angle = 0;
    int centreX = 0, centreY = 0;
    int offsetX = 0, offsetY = 0;
    int scaleX = 100, scaleY = 100;
    int count = 0;
    const Point* source = nullptr;
    Point* destination = nullptr;
};

// 0 on success; -1 for count 0 or an angle outside 0..359 (the destination is left alone).
int TransformPoints(const TransformRecord& record);

}  // namespace pelko
