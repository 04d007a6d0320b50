// The head-up strip at the top of the window: fuel, score and the reserve ships.
#pragma once

namespace pelko {

struct Display;
struct GameState;
struct Modes;

// Drawn at the window that starts at scrollX; a negative Fuel is set to 0 first, and
// HudDirty is cleared.
void DrawHud(Display& d, GameState& s, Modes& modes, int scrollX);

}  // namespace pelko
