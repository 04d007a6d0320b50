// The system map screen: its frame, the open planets with their values, the sun and the
// flying hunters.
#pragma once

namespace pelko {

struct Flight;

// The window back at column 0 and the whole map drawn.
void DrawSystemMap(Flight w);
// The map drawn again under a blanked display, the head-up strip with it.
void RedrawSystemMap(Flight w);

}  // namespace pelko
