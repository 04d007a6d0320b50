// Panning the planet view over the wrapping world as the ship nears the window's edges.
#pragma once

namespace pelko {

struct Flight;

// The ship stays between these window columns; beyond them the view pans.
constexpr int kPanBandLeft = 150, kPanBandRight = 489;

// The window follows the ship out of the columns 150..489; the head-up strip goes with it.
void PanView(Flight w);

}  // namespace pelko
