// The high-score stage at game over: the top-scores panel, the initials of a qualifying
// score, and the play-again prompt.
#pragma once
#include <string>

namespace pelko {

struct Display;
struct GameState;
struct ScoreTable;
struct ShellState;

// Shows the table in the window at scrollX, enters a qualifying score and asks to play again.
// Returns only for Y (the caller starts the new game); N saves the table into the shell's
// folder and ends the program.
void HighScoreStage(Display& d, const ShellState& shell, int scrollX, const GameState& s, ScoreTable& scores);
void EnterInitials(Display& d, int scrollX, ScoreTable& scores, int r, const std::string& s6);
// A black box at scrollX + x with a colour 12 frame around it; the clip window is left on
// the box, so that texts drawn in it end at its right edge.
void FramedPanel(Display& d, int scrollX, int x, int y, int width, int height);

}  // namespace pelko
