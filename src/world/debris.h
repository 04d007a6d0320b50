// Explosions (seven XOR dots flying apart for 20 frames with a crackle) and score awards
// (the wrap at one million, an extra ship every 10000 points with its jingle).
#pragma once
#include <array>
#include <cstdint>

namespace pelko {

struct World;

struct DebrisParticle {
    int x = 0, y = 0, dx = 0, dy = 0;
};

struct DebrisBurst {
    int active = 0;
    int framesLeft = 0;
    std::array<DebrisParticle, 8> particles{};  // 1..7 used
};

void StartDebris(World& g, int cx, int cy);
void StepDebris(World& g);
void AwardPoints(World& g, int32_t points);

}  // namespace pelko
