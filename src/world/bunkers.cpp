// A bunker falls, whether shot or rammed; ramming the bunkers within reach of the ship.
#include "world/bunkers.h"

#include <cstdlib>

#include "display/pictures.h"
#include "game/game_state.h"
#include "world/debris.h"
#include "world/flight.h"
#include "world/planet_build.h"
#include "world/planet_width.h"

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

void RamTargets(Flight w) {
    const ShipState& s = w.ship;
    LevelState& lv = w.level;
    const int tx = FirstTurnX(s.ShipX);
    for (int t = 1; t <= lv.TargetCount; ++t) {
        Target& target = lv.Targets[t];
        if (target.state != 1) continue;
        if (std::abs(target.x - tx) < 15 && std::abs(target.y - s.ShipY) < 30)
            FellBunker(w.display, w.speaker, w.state, w.modes, w.pictures, target);
    }
}

}  // namespace pelko
