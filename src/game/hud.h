// The head-up strip at the top of the window: fuel, score and the reserve ships.
#pragma once

namespace pelko {

struct Session;

void DrawHud(Session& g);

}  // namespace pelko
