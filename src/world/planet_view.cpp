// The two planet operations the flight pass calls: panning the view over the wrapping world
// and ramming the bunkers the ship touched.
#include <cstdlib>

#include "world/world.h"
#include "game/hud.h"
#include "world/planet_play.h"

namespace pelko {

namespace {
// The head-up strip is cleared before a pan and drawn again at the new window.
void MovePan(World& g) {
    SetDisplayStart(g.display, g.ScrollX, 0);
    DrawHud(g);
    g.level.PannedThisFrame = 1;
}
}  // namespace

void PanView(World& g) {
    ShipState& s = g.ship;
    // The ship stays between window columns 150 and 489; ShipX is brought back into the
    // world's first turn only when the window start itself wraps.
    if (s.ShipX > g.ScrollX + 489) {
        FillRows(g.display, 0, 15, 0);
        g.ScrollX = s.ShipX - 489;
        if (g.ScrollX > 1279) {
            g.ScrollX -= 1280;
            s.ShipX -= 1280;
        }
        MovePan(g);
    }
    if (s.ShipX < g.ScrollX + 150) {
        FillRows(g.display, 0, 15, 0);
        g.ScrollX = s.ShipX - 150;
        if (g.ScrollX < 0) {
            g.ScrollX += 1280;
            s.ShipX += 1280;
        }
        MovePan(g);
    }
}

void RamTargets(World& g) {
    const ShipState& s = g.ship;
    LevelState& lv = g.level;
    const int tx = s.ShipX > 1279 ? s.ShipX - 1280 : s.ShipX;
    for (int t = 1; t <= lv.TargetCount; ++t) {
        Target& target = lv.Targets[t];
        if (target.state != 1) continue;
        if (std::abs(target.x - tx) < 15 && std::abs(target.y - s.ShipY) < 30) {
            target.state = 0;
            AwardPoints(g, 300 + 50 * (g.state.Lap + g.state.System));
            if (target.orientation == 0)
                PutImage(g.display, kXor, target.x - 13, target.y + 2, g.pictures.BunkerUpImage);
            else
                PutImage(g.display, kXor, target.x - 13, target.y - 11, g.pictures.BunkerDownImage);
            g.state.FireHold += 0.001f;
        }
    }
}

}  // namespace pelko
