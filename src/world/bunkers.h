// A bunker falls, whether shot or rammed.
#pragma once

namespace pelko {

struct Display;
struct Flight;
struct GameState;
struct Modes;
struct Pictures;
struct Speaker;
struct Target;

// The bunker's worth grows with the lap and the system.
int BunkerWorth(int lap, int system);
// The bunker is down: its worth awarded, its picture removed, and the remaining guns a
// little quicker to fire.
void FellBunker(Display& d, Speaker& speaker, GameState& s, Modes& modes, const Pictures& pictures, Target& target);
// The ship rammed rock or a bunker's outline: every standing bunker within reach falls.
void RamTargets(Flight w);

}  // namespace pelko
