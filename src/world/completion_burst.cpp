// The spray of dots at a completed planet on the map, with its tones.
#include "world/completion_burst.h"

#include "common/numeric.h"
#include "common/random.h"
#include "display/display.h"
#include "game/game_state.h"
#include "world/colours.h"
#include "world/debris.h"

namespace pelko {

// Scatters 20 dots in a 10 by 6 box around the map point, each stepping up to 3 across and 2 down
// per frame, nothing drawn yet; for example a draw of 0.5 gives a life of 0.5*25+5 = 17.5, rounded
// to 18 frames.
void StartCompletionBurst(CompletionBurst& b, Random& random, int mapX, int mapY) {
    b.active = 1;
    b.countdown = 30;
    for (int i = 1; i <= 20; ++i) {
        BurstParticle& p = b.particles[i];
        p.life = RoundHalfEven(random.Next() * 25 + 5);
        p.x = RoundHalfEven(mapX - 5 + random.Next() * 10);
        p.y = RoundHalfEven(mapY - 3 + random.Next() * 6);
        p.dx = RoundHalfEven(random.Next() * 6 - 3);
        p.dy = RoundHalfEven(random.Next() * 4 - 2);
    }
}

void AnimateBurst(Display& d, Speaker& speaker, Random& random, CompletionBurst& b, const DebrisBurst& debris) {
    if (b.active != 1) return;
    b.countdown -= 1;
    // The 30th frame ends the burst and clears any dot that still shows the debris colour.
    if (b.countdown < 1) {
        b.active = 0;
        for (int i = 1; i <= 20; ++i) {
            const BurstParticle& p = b.particles[i];
            if (ReadPixel(d, p.x, p.y) == kDebrisColour) PlotPixel(d, kXor, kDebrisColour, p.x, p.y);
        }
        return;
    }
    if (speaker.SoundOn) {
        QueueTone(speaker, RoundHalfEven(random.Next() * 150 + 37), 0.2);
        // This tone rises each frame, from 120 at countdown 29 to 680 at countdown 1.
        QueueTone(speaker, (30 - b.countdown) * 20 + 100, 0.2);
        QueueTone(speaker, RoundHalfEven(random.Next() * 150 + 37), 0.2);
        QueueTone(speaker, 30 * debris.framesLeft + 50, 0.2);
    }
    for (int i = 1; i <= 20; ++i) {
        BurstParticle& p = b.particles[i];
        if (p.life > 0) {
            // A pixel already at 0 is left alone, since XOR would light it again.
            if (ReadPixel(d, p.x, p.y) != 0) PlotPixel(d, kXor, kDebrisColour, p.x, p.y);
            p.x += p.dx;
            p.y += p.dy;
            PlotPixel(d, kXor, kDebrisColour, p.x, p.y);
            p.life -= 1;
            // A dot whose life just ran out is erased where it landed.
            if (p.life <= 0 && ReadPixel(d, p.x, p.y) != 0) PlotPixel(d, kXor, kDebrisColour, p.x, p.y);
        }
    }
}

}  // namespace pelko
