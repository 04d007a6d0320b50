// A bunker falls, whether shot or rammed.
#include "world/bunkers.h"

#include "world/world.h"

namespace pelko {

int BunkerWorth(int lap, int system) { return 300 + 50 * (lap + system); }

void FellBunker(World& g, Target& target) {
    target.state = 0;
    AwardPoints(g, BunkerWorth(g.state.Lap, g.state.System));
    // The picture is XOR-drawn at the place BuildPlanet drew it: drawing it again removes it.
    if (target.orientation == 0)
        PutImage(g.display, kXor, target.x - 13, target.y + 2, g.pictures.BunkerUpImage);
    else
        PutImage(g.display, kXor, target.x - 13, target.y - 11, g.pictures.BunkerDownImage);
    g.state.FireHold += 0.001f;
}

}  // namespace pelko
