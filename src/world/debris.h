// Explosions (seven XOR dots flying apart for 20 frames with a crackle) and score awards
// (the wrap at one million, an extra ship every 10000 points with its jingle).
#pragma once
#include <array>
#include <cstdint>

namespace pelko {

struct Game;

struct DebrisParticle {
    int x = 0, y = 0, dx = 0, dy = 0;
};

struct DebrisBurst {
    int active = 0;
    int framesLeft = 0;
    std::array<DebrisParticle, 8> particles{};  // 1..7 used
};

void StartDebris(Game& g, int cx, int cy);
void StepDebris(Game& g);
void AwardPoints(Game& g, int32_t points);

}  // namespace pelko
