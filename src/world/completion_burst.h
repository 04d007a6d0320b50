// The spray of dots shown on the map at a completed planet.
#pragma once
#include <array>

namespace pelko {

struct World;

struct BurstParticle {
    int life = 0, x = 0, y = 0, dx = 0, dy = 0;
};

// The spray of dots shown on the map at a completed planet.
struct CompletionBurst {
    int active = 0;
    int countdown = 0;
    std::array<BurstParticle, 21> particles{};  // 1..20 used
};

// Starts the CompletionBurst at a map position.
void StartCompletionBurst(World& g, int mapX, int mapY);
// One frame of the CompletionBurst.
void AnimateBurst(World& g);

}  // namespace pelko
