// The head-up strip (fuel, score, reserve ships; it follows the pan) and the system map screen.
#pragma once

namespace pelko {

struct Game;

void DrawHud(Game& g);
void DrawSystemMap(Game& g);
void RedrawSystemMap(Game& g);

}  // namespace pelko
