// Whole games: map and planets alternate, ships are counted, systems warp, game over.
#pragma once

namespace pelko {

struct Display;
struct Flight;
struct Game;

// Plays games until the program ends; never returns.
[[noreturn]] void RunGame(Game& g);
void ShowGetReady(Display& d);
void WarpSequence(Flight w);

}  // namespace pelko
