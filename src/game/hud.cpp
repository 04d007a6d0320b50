// The head-up strip: fuel, score and the reserve ships, drawn relative to the pan so that it
// stays in the visible window.
#include "game/hud.h"

#include <cstdio>
#include <string>

#include "display/display.h"
#include "game/game_state.h"
#include "game/modes.h"

namespace pelko {

void DrawHud(Display& d, GameState& s, Modes& modes, int scrollX) {
    if (s.Fuel < 0) s.Fuel = 0;
    char text[40];
    std::snprintf(text, sizeof text, "FUEL %04d  SCORE %06ld", s.Fuel, static_cast<long>(s.Score));
    // Not reduced modulo 1280: past the plane's right edge the text lands on the next row's
    // first columns, which is exactly what the panned window shows there.
    DrawText(d, kReplace, text, scrollX + 10, 1, 10, 0, 8);
    // Eleven icon places; places beyond the reserve are drawn black to erase old icons.
    for (int i = 0; i <= 10; ++i) {
        const int x0 = scrollX + 13 * i;
        const int colour = i < s.Ships ? 9 : 0;
        DrawLine(d, kReplace, colour, x0 + 210, 4, x0 + 206, 11);
        DrawLine(d, kReplace, colour, x0 + 206, 11, x0 + 214, 11);
        DrawLine(d, kReplace, colour, x0 + 214, 11, x0 + 210, 4);
    }
    modes.HudDirty = 0;
}

}  // namespace pelko
