// A bunker falls, whether shot or rammed.
#include "world/bunkers.h"

#include "display/pictures.h"
#include "game/game_state.h"
#include "world/debris.h"
#include "world/planet_build.h"

namespace pelko {

int BunkerWorth(int lap, int system) { return 300 + 50 * (lap + system); }

void FellBunker(Display& d, Speaker& speaker, GameState& s, Modes& modes, const Pictures& pictures, Target& target) {
    target.state = 0;
    AwardPoints(s, modes, speaker, BunkerWorth(s.Lap, s.System));
    // The picture is XOR-drawn at the place BuildPlanet drew it: drawing it again removes it.
    if (target.orientation == 0)
        PutImage(d, kXor, target.x - 13, target.y + 2, pictures.BunkerUpImage);
    else
        PutImage(d, kXor, target.x - 13, target.y - 11, pictures.BunkerDownImage);
    s.FireHold += 0.001f;
}

}  // namespace pelko
