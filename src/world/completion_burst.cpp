// The spray of dots at a completed planet on the map, with its tones.
#include "world/completion_burst.h"

#include "common/numeric.h"
#include "world/colours.h"
#include "world/world.h"

namespace pelko {

void StartCompletionBurst(World& g, int mapX, int mapY) {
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

void AnimateBurst(World& g) {
    CompletionBurst& b = g.burst;
    Display& d = g.display;
    if (b.active != 1) return;
    b.countdown -= 1;
    if (b.countdown < 1) {
        b.active = 0;
        for (int i = 1; i <= 20; ++i) {
            const BurstParticle& p = b.particles[i];
            if (ReadPixel(d, p.x, p.y) == kDebrisColour) PlotPixel(d, kXor, kDebrisColour, p.x, p.y);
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
            if (ReadPixel(d, p.x, p.y) != 0) PlotPixel(d, kXor, kDebrisColour, p.x, p.y);
            p.x += p.dx;
            p.y += p.dy;
            PlotPixel(d, kXor, kDebrisColour, p.x, p.y);
            p.life -= 1;
            if (p.life <= 0 && ReadPixel(d, p.x, p.y) != 0) PlotPixel(d, kXor, kDebrisColour, p.x, p.y);
        }
    }
}

}  // namespace pelko
