// Program and game start values, the planet table, the planets' difficulty and the speaker.
#include "game/game_state.h"

#include "common/numeric.h"
#include "platform/platform.h"

namespace pelko {

namespace {
// Map positions of the four bodies and the sun of each system.
constexpr int kMapPositions[4][5][2] = {
    {{107, 117}, {533, 58}, {107, 292}, {533, 233}, {320, 175}},
    {{213, 117}, {426, 175}, {533, 292}, {320, 292}, {107, 233}},
    {{107, 175}, {213, 291}, {426, 291}, {533, 175}, {320, 204}},
    {{107, 292}, {213, 175}, {426, 233}, {533, 117}, {426, 117}},
};
// Indexed by Planet 1..4; entry 0 is never read, because SetPlanetConstants uses 0.95 for any
// Planet outside 1..4.
constexpr float kFireHoldBases[5] = {0.0f, 0.95f, 0.925f, 0.9f, 0.875f};
}  // namespace

// Only the per-game values are reset; TargetPercent, Lap and the planet table keep what they held.
void SetNewGameValues(GameState& s) {
    s.Score = 0;
    s.Ships = 3;
    s.System = 0;
    s.NextExtraShip = 1;
    s.Fuel = kFuelFull;
}

void SetProgramStartValues(GameState& s) {
    SetNewGameValues(s);
    s.TargetPercent = 50;
}

void InitPlanetTable(PlanetTable& planets) {
    for (int s = 1; s <= 4; ++s)
        for (int e = 1; e <= kSunEntry; ++e) {
            // Positions are copied from the 0-based constant into the 1-based table: system 1's
            // sun (entry 5) reads row 0, column 4 and gets (320, 175).
            planets[s][e].mapX = kMapPositions[s - 1][e - 1][0];
            planets[s][e].mapY = kMapPositions[s - 1][e - 1][1];
        }
    RestorePlanets(planets);
}

void RestorePlanets(PlanetTable& planets) {
    for (int s = 1; s <= 4; ++s)
        for (int e = 1; e <= kSunEntry; ++e) {
            planets[s][e].open = 1;
            planets[s][e].worth = e;
            planets[s][e].baseWorth = e;
        }
}

void SetPlanetConstants(GameState& s) {
    // TargetPercent grows by 8 per planet (planet 3 gives 74), and FireHoldBase drops 0.2 per lap:
    // planet 2 on lap 1 gives 0.925 - 0.2 = 0.725.
    s.TargetPercent = 50 + 8 * s.Planet;
    const float base = (s.Planet >= 1 && s.Planet <= 4) ? kFireHoldBases[s.Planet] : 0.95f;
    s.FireHoldBase = base - 0.2f * static_cast<float>(s.Lap);
}

void QueueTone(Speaker& speaker, double frequency, double ticks) { speaker.platform.QueueTone(frequency, ticks); }

void PlayTones(Speaker& speaker, std::initializer_list<double> frequencies, double ticks) {
    // With sound off nothing is queued; a stop call goes to QueueTone directly and so skips this
    // check.
    if (!speaker.SoundOn) return;
    for (double f : frequencies) QueueTone(speaker, f, ticks);
}

}  // namespace pelko
