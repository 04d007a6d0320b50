// The two planet operations the flight pass calls: panning the view over the wrapping world
// and ramming the bunkers the ship touched.
#pragma once

namespace pelko {

struct Flight;

// The ship stays between these window columns; beyond them the view pans.
constexpr int kPanBandLeft = 150, kPanBandRight = 489;

void PanView(Flight w);
void RamTargets(Flight w);

}  // namespace pelko
