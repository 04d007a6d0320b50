// The two planet operations the flight pass calls: panning the view over the wrapping world
// and ramming the bunkers the ship touched.
#include "world/planet_view.h"

#include <cstdlib>

#include "game/hud.h"
#include "world/bunkers.h"
#include "world/planet_width.h"
#include "world/flight.h"

namespace pelko {

namespace {
// The head-up strip is cleared before a pan and drawn again at the new window.
void MovePan(Flight w) {
    SetDisplayStart(w.display, w.ScrollX, 0);
    DrawHud(w.display, w.state, w.modes, w.ScrollX);
    w.level.PannedThisFrame = 1;
}
}  // namespace

void PanView(Flight w) {
    ShipState& s = w.ship;
    // ShipX is brought back into the world's first turn only when the window start itself
    // wraps.
    if (s.ShipX > w.ScrollX + kPanBandRight) {
        FillRows(w.display, 0, 15, 0);
        w.ScrollX = s.ShipX - kPanBandRight;
        if (w.ScrollX > kWorldLastColumn) {
            w.ScrollX -= kWorldWidth;
            s.ShipX -= kWorldWidth;
        }
        MovePan(w);
    }
    if (s.ShipX < w.ScrollX + kPanBandLeft) {
        FillRows(w.display, 0, 15, 0);
        w.ScrollX = s.ShipX - kPanBandLeft;
        if (w.ScrollX < 0) {
            w.ScrollX += kWorldWidth;
            s.ShipX += kWorldWidth;
        }
        MovePan(w);
    }
}

void RamTargets(Flight w) {
    const ShipState& s = w.ship;
    LevelState& lv = w.level;
    const int tx = FirstTurnX(s.ShipX);
    for (int t = 1; t <= lv.TargetCount; ++t) {
        Target& target = lv.Targets[t];
        if (target.state != 1) continue;
        if (std::abs(target.x - tx) < 15 && std::abs(target.y - s.ShipY) < 30) FellBunker(w.display, w.speaker, w.state, w.modes, w.pictures, target);
    }
}

}  // namespace pelko
