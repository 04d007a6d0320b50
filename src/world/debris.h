// Explosions (seven XOR dots flying apart for 20 frames with a crackle) and score awards
// (the wrap at one million, an extra ship every 10000 points with its jingle).
#pragma once
#include <array>
#include <cstdint>

namespace pelko {

class Random;
struct Display;
struct GameState;
struct Modes;
struct Speaker;

struct DebrisParticle {
    int x = 0, y = 0, dx = 0, dy = 0;
};

struct DebrisBurst {
    int active = 0;
    int framesLeft = 0;
    std::array<DebrisParticle, 8> particles{};  // 1..7 used
};

void StartDebris(Display& d, Random& random, DebrisBurst& b, int cx, int cy);
void StepDebris(Display& d, Speaker& speaker, Random& random, DebrisBurst& b);
// The points added to Score, an extra ship with its jingle when one is due; HudDirty set.
void AwardPoints(GameState& s, Modes& modes, Speaker& speaker, int32_t points);

}  // namespace pelko
