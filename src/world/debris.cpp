// Explosions and score awards: the seven-dot burst that every destruction starts, and the
// points, the wrap at one million and the extra ship every 10000 points.
#include "world/debris.h"

#include "common/numeric.h"
#include "common/random.h"
#include "display/display.h"
#include "game/game_state.h"
#include "game/modes.h"
#include "world/colours.h"
#include "world/planet_width.h"

namespace pelko {

namespace {
constexpr int kDebrisFrames = 20;

// A dot that another dot or an XOR figure cancelled may be left lit: clear it if it still shows.
void ClearIfLit(Display& d, const DebrisParticle& p) {
    if (ReadPixel(d, p.x, p.y) == kDebrisColour) PlotPixel(d, kXor, kDebrisColour, p.x, p.y);
}
}  // namespace

void StartDebris(Display& d, Random& random, DebrisBurst& b, int cx, int cy) {
    if (b.active) {
        for (int i = 1; i <= 7; ++i) {
            const DebrisParticle& p = b.particles[i];
            PlotPixel(d, kXor, kDebrisColour, p.x, p.y);
            ClearIfLit(d, p);
        }
    }
    b.active = 1;
    b.framesLeft = kDebrisFrames;
    for (int i = 1; i <= 7; ++i) {
        DebrisParticle& p = b.particles[i];
        p.x = RoundHalfEven((cx - 5) + 10 * random.Next());
        p.y = RoundHalfEven((cy - 3) + 6 * random.Next());
        p.dx = RoundHalfEven(6 * random.Next() - 3);
        p.dy = RoundHalfEven(4 * random.Next() - 2);
        PlotPixel(d, kXor, kDebrisColour, p.x, p.y);
    }
}

void StepDebris(Display& d, Speaker& speaker, Random& random, DebrisBurst& b) {
    if (!b.active) return;
    for (int i = 1; i <= 7; ++i) PlotPixel(d, kXor, kDebrisColour, b.particles[i].x, b.particles[i].y);
    b.framesLeft -= 1;
    if (b.framesLeft < 1) {
        b.active = 0;
        for (int i = 1; i <= 7; ++i) ClearIfLit(d, b.particles[i]);
        return;
    }
    if (speaker.SoundOn) {
        // The crackle: two random low tones between two that fall as the burst dies down.
        QueueTone(speaker, RoundHalfEven(37 + 150 * random.Next()), 0.2);
        QueueTone(speaker, 50 * b.framesLeft + 100, 0.1);
        QueueTone(speaker, RoundHalfEven(37 + 150 * random.Next()), 0.2);
        QueueTone(speaker, 30 * b.framesLeft + 50, 0.1);
    }
    for (int i = 1; i <= 7; ++i) {
        DebrisParticle& p = b.particles[i];
        p.x += p.dx;
        p.y += p.dy;
        p.x = WrapWorldX(p.x);
        PlotPixel(d, kXor, kDebrisColour, p.x, p.y);
    }
}

void AwardPoints(GameState& s, Modes& modes, Speaker& speaker, int32_t points) {
    s.Score += points;
    if (s.Score > 999999) {
        s.Score -= 1000000;
        s.NextExtraShip = 1;
    }
    if (s.Score / kExtraShipStep >= s.NextExtraShip) {
        if (speaker.SoundOn) {
            // The extra-ship jingle; 20000 Hz is above hearing and serves as a rest.
            QueueTone(speaker, 50, 0);
            QueueTone(speaker, 2000, 1);
            QueueTone(speaker, 20000, 0.4);
            QueueTone(speaker, 3000, 1.5);
            QueueTone(speaker, 20000, 0.4);
            QueueTone(speaker, 5000, 3);
            QueueTone(speaker, 20000, 0.5);
            QueueTone(speaker, 3000, 1.5);
            QueueTone(speaker, 20000, 0.4);
            QueueTone(speaker, 5000, 3);
        }
        s.Ships += 1;
        s.NextExtraShip += 1;
    }
    modes.HudDirty = 1;
}

}  // namespace pelko
