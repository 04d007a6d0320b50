// Whole games: map and planets alternate, ships are counted, systems warp, game over.
#pragma once

namespace pelko {

struct Game;

// Plays games until the program ends; never returns.
[[noreturn]] void RunGame(Game& g);
void ShowGetReady(Game& g);
void WarpSequence(Game& g);

}  // namespace pelko
