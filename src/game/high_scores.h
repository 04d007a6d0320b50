// The nine best scores with initials, their file PELKO100.SCR, and the prompts' key reading.
#pragma once
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace pelko {

struct Game;

// Lines 1..9 used; each exactly 14 characters.
struct ScoreTable {
    std::array<std::string, 10> lines{};
    bool loaded = false;  // false until start-up has read the file (a quit before must not save)
};

ScoreTable DefaultScoreTable();
// The nine lines of a score file; nullopt when a line is malformed (the defaults apply).
// Throws RunError 62 when the file has fewer than nine lines.
std::optional<ScoreTable> ParseScoreFile(const std::vector<uint8_t>& bytes);

void LoadScoreTable(Game& g);
void SaveScoreTable(Game& g);
// Shows the table, enters a qualifying score and asks to play again. Returns only for Y
// (the caller starts the new game); N saves the table and ends the program.
void HighScoreStage(Game& g);
void EnterInitials(Game& g, int r, const std::string& s6);
// A black box at ScrollX + x with a colour 12 frame around it; the clip window is left on
// the box, so that texts drawn in it end at its right edge.
void FramedPanel(Game& g, int x, int y, int width, int height);

struct KeyPress {
    int code = 0;
    char ch = 0;
};
KeyPress ReadKey(Game& g);
// 1 for Y, 2 for N.
int AskYesNo(Game& g);

}  // namespace pelko
