// The spray of dots shown on the map at a completed planet.
#pragma once
#include <array>

namespace pelko {

class Random;
struct DebrisBurst;
struct Display;
struct Speaker;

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
void StartCompletionBurst(CompletionBurst& b, Random& random, int mapX, int mapY);
// One frame of the CompletionBurst. Its crackle takes one of its tones from the debris
// burst's frames left.
void AnimateBurst(Display& d, Speaker& speaker, Random& random, CompletionBurst& b, const DebrisBurst& debris);

}  // namespace pelko
