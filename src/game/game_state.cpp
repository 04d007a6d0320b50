// Program and game start values, the planet table, the planets' difficulty, the completion
// burst and the speaker.
#include "game/game_state.h"

#include "common/numeric.h"
#include "game/game.h"

namespace pelko {

namespace {
// Map positions of the four bodies and the sun of each system.
constexpr int kMapPositions[4][5][2] = {
    {{107, 117}, {533, 58}, {107, 292}, {533, 233}, {320, 175}},
    {{213, 117}, {426, 175}, {533, 292}, {320, 292}, {107, 233}},
    {{107, 175}, {213, 291}, {426, 291}, {533, 175}, {320, 204}},
    {{107, 292}, {213, 175}, {426, 233}, {533, 117}, {426, 117}},
};
constexpr float kFireHoldBases[5] = {0.0f, 0.95f, 0.925f, 0.9f, 0.875f};
}  // namespace

void SetProgramStartValues(Game& g) {
    GameState& s = g.state;
    s.Score = 0;
    s.Ships = 3;
    s.System = 0;
    s.NextExtraShip = 1;
    s.Fuel = kFuelFull;
    s.TargetPercent = 50;
    g.map.Hunters[0].state = -50;
    g.map.Hunters[1].state = -90;
}

void InitPlanetTable(Game& g) {
    for (int s = 1; s <= 4; ++s)
        for (int e = 1; e <= 5; ++e) {
            g.planets[s][e].mapX = kMapPositions[s - 1][e - 1][0];
            g.planets[s][e].mapY = kMapPositions[s - 1][e - 1][1];
        }
    RestorePlanets(g);
}

void RestorePlanets(Game& g) {
    for (int s = 1; s <= 4; ++s)
        for (int e = 1; e <= 5; ++e) {
            g.planets[s][e].open = 1;
            g.planets[s][e].worth = e;
            g.planets[s][e].baseWorth = e;
        }
}

void SetPlanetConstants(Game& g) {
    GameState& s = g.state;
    s.TargetPercent = 50 + 8 * s.Planet;
    const float base = (s.Planet >= 1 && s.Planet <= 4) ? kFireHoldBases[s.Planet] : 0.95f;
    s.FireHoldBase = base - 0.2f * static_cast<float>(s.Lap);
}

void StartCompletionBurst(Game& g, int mapX, int mapY) {
    CompletionBurst& b = g.burst;
    b.active = 1;
    b.countdown = 30;
    for (int i = 1; i <= 20; ++i) {
        BurstParticle& p = b.particles[i];
        p.life = RoundHalfEven(g.Rnd() * 25 + 5);
        p.x = RoundHalfEven(mapX - 5 + g.Rnd() * 10);
        p.y = RoundHalfEven(mapY - 3 + g.Rnd() * 6);
        p.dx = RoundHalfEven(g.Rnd() * 6 - 3);
        p.dy = RoundHalfEven(g.Rnd() * 4 - 2);
    }
}

void AnimateBurst(Game& g) {
    CompletionBurst& b = g.burst;
    Display& d = g.display;
    if (b.active != 1) return;
    b.countdown -= 1;
    if (b.countdown < 1) {
        b.active = 0;
        for (int i = 1; i <= 20; ++i) {
            const BurstParticle& p = b.particles[i];
            if (ReadPixel(d, p.x, p.y) == 13) PlotPixel(d, kXor, 13, p.x, p.y);
        }
        return;
    }
    if (g.SoundOn) {
        QueueTone(g, RoundHalfEven(g.Rnd() * 150 + 37), 0.2);
        QueueTone(g, (30 - b.countdown) * 20 + 100, 0.2);
        QueueTone(g, RoundHalfEven(g.Rnd() * 150 + 37), 0.2);
        QueueTone(g, 30 * g.debris.framesLeft + 50, 0.2);
    }
    for (int i = 1; i <= 20; ++i) {
        BurstParticle& p = b.particles[i];
        if (p.life > 0) {
            if (ReadPixel(d, p.x, p.y) != 0) PlotPixel(d, kXor, 13, p.x, p.y);
            p.x += p.dx;
            p.y += p.dy;
            PlotPixel(d, kXor, 13, p.x, p.y);
            p.life -= 1;
            if (p.life <= 0 && ReadPixel(d, p.x, p.y) != 0) PlotPixel(d, kXor, 13, p.x, p.y);
        }
    }
}

void QueueTone(Game& g, double frequency, double ticks) { g.platform.QueueTone(frequency, ticks); }

void PlayTones(Game& g, std::initializer_list<double> frequencies, double ticks) {
    if (!g.SoundOn) return;
    for (double f : frequencies) QueueTone(g, f, ticks);
}

}  // namespace pelko
