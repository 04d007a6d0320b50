// The two planet operations the flight pass calls: panning the view over the wrapping world
// and ramming the bunkers the ship touched.
#include "world/planet_view.h"

#include <cstdlib>

#include "game/hud.h"
#include "world/bunkers.h"
#include "world/planet_width.h"
#include "world/world.h"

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
    // ShipX is brought back into the world's first turn only when the window start itself
    // wraps.
    if (s.ShipX > g.ScrollX + kPanBandRight) {
        FillRows(g.display, 0, 15, 0);
        g.ScrollX = s.ShipX - kPanBandRight;
        if (g.ScrollX > kWorldLastColumn) {
            g.ScrollX -= kWorldWidth;
            s.ShipX -= kWorldWidth;
        }
        MovePan(g);
    }
    if (s.ShipX < g.ScrollX + kPanBandLeft) {
        FillRows(g.display, 0, 15, 0);
        g.ScrollX = s.ShipX - kPanBandLeft;
        if (g.ScrollX < 0) {
            g.ScrollX += kWorldWidth;
            s.ShipX += kWorldWidth;
        }
        MovePan(g);
    }
}

void RamTargets(World& g) {
    const ShipState& s = g.ship;
    LevelState& lv = g.level;
    const int tx = FirstTurnX(s.ShipX);
    for (int t = 1; t <= lv.TargetCount; ++t) {
        Target& target = lv.Targets[t];
        if (target.state != 1) continue;
        if (std::abs(target.x - tx) < 15 && std::abs(target.y - s.ShipY) < 30) FellBunker(g, target);
    }
}

}  // namespace pelko
