// The high-score stage at game over, and the key reading that every prompt uses.
#pragma once
#include <string>

namespace pelko {

struct Session;
struct Shell;

// Shows the table, enters a qualifying score and asks to play again. Returns only for Y
// (the caller starts the new game); N saves the table and ends the program.
void HighScoreStage(Session& g);
void EnterInitials(Session& g, int r, const std::string& s6);
// A black box at ScrollX + x with a colour 12 frame around it; the clip window is left on
// the box, so that texts drawn in it end at its right edge.
void FramedPanel(Shell& g, int x, int y, int width, int height);

struct KeyPress {
    int code = 0;
    char ch = 0;
};
KeyPress ReadKey(Shell& g);
// 1 for Y, 2 for N.
int AskYesNo(Shell& g);

}  // namespace pelko
