// A bunker falls, whether shot or rammed.
#pragma once

namespace pelko {

struct Target;
struct World;

// The bunker's worth grows with the lap and the system.
int BunkerWorth(int lap, int system);
// The bunker is down: its worth awarded, its picture removed, and the remaining guns a
// little quicker to fire.
void FellBunker(World& g, Target& target);

}  // namespace pelko
