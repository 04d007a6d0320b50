// Explosions and score awards: the seven-dot burst that every destruction starts, and the
// points, the wrap at one million and the extra ship every 10000 points.
#include "world/debris.h"

#include "common/numeric.h"
#include "world/colours.h"
#include "world/planet_width.h"
#include "world/world.h"

namespace pelko {

namespace {
constexpr int kDebrisFrames = 20;

// A dot that another dot or an XOR figure cancelled may be left lit: clear it if it still shows.
void ClearIfLit(Display& d, const DebrisParticle& p) {
    if (ReadPixel(d, p.x, p.y) == kDebrisColour) PlotPixel(d, kXor, kDebrisColour, p.x, p.y);
}
}  // namespace

void StartDebris(World& g, int cx, int cy) {
    DebrisBurst& b = g.debris;
    Display& d = g.display;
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
        p.x = RoundHalfEven((cx - 5) + 10 * g.Rnd());
        p.y = RoundHalfEven((cy - 3) + 6 * g.Rnd());
        p.dx = RoundHalfEven(6 * g.Rnd() - 3);
        p.dy = RoundHalfEven(4 * g.Rnd() - 2);
        PlotPixel(d, kXor, kDebrisColour, p.x, p.y);
    }
}

void StepDebris(World& g) {
    DebrisBurst& b = g.debris;
    Display& d = g.display;
    if (!b.active) return;
    for (int i = 1; i <= 7; ++i) PlotPixel(d, kXor, kDebrisColour, b.particles[i].x, b.particles[i].y);
    b.framesLeft -= 1;
    if (b.framesLeft < 1) {
        b.active = 0;
        for (int i = 1; i <= 7; ++i) ClearIfLit(d, b.particles[i]);
        return;
    }
    if (g.SoundOn) {
        // The crackle: two random low tones between two that fall as the burst dies down.
        QueueTone(g, RoundHalfEven(37 + 150 * g.Rnd()), 0.2);
        QueueTone(g, 50 * b.framesLeft + 100, 0.1);
        QueueTone(g, RoundHalfEven(37 + 150 * g.Rnd()), 0.2);
        QueueTone(g, 30 * b.framesLeft + 50, 0.1);
    }
    for (int i = 1; i <= 7; ++i) {
        DebrisParticle& p = b.particles[i];
        p.x += p.dx;
        p.y += p.dy;
        p.x = WrapWorldX(p.x);
        PlotPixel(d, kXor, kDebrisColour, p.x, p.y);
    }
}

void AwardPoints(World& g, int32_t points) {
    GameState& s = g.state;
    s.Score += points;
    if (s.Score > 999999) {
        s.Score -= 1000000;
        s.NextExtraShip = 1;
    }
    if (s.Score / kExtraShipStep >= s.NextExtraShip) {
        if (g.SoundOn) {
            // The extra-ship jingle; 20000 Hz is above hearing and serves as a rest.
            QueueTone(g, 50, 0);
            QueueTone(g, 2000, 1);
            QueueTone(g, 20000, 0.4);
            QueueTone(g, 3000, 1.5);
            QueueTone(g, 20000, 0.4);
            QueueTone(g, 5000, 3);
            QueueTone(g, 20000, 0.5);
            QueueTone(g, 3000, 1.5);
            QueueTone(g, 20000, 0.4);
            QueueTone(g, 5000, 3);
        }
        s.Ships += 1;
        s.NextExtraShip += 1;
    }
    g.modes.HudDirty = 1;
}

}  // namespace pelko
