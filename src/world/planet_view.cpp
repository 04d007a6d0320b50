// Panning the planet view over the wrapping world as the ship nears the window's edges.
#include "world/planet_view.h"

#include "game/hud.h"
#include "world/flight.h"
#include "world/planet_width.h"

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

}  // namespace pelko
