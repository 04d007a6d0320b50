// The nine best scores with initials, and their file PELKO100.SCR: nine 14-character lines,
// each ended by CR LF.
#pragma once
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace pelko {

struct Shell;

// Lines 1..9 used; each exactly 14 characters.
struct ScoreTable {
    std::array<std::string, 10> lines{};
    bool loaded = false;  // false until start-up has read the file (a quit before must not save)
};

ScoreTable DefaultScoreTable();
// The nine lines of a score file; nullopt when a line is malformed (the defaults apply).
// Throws RunError 62 when the file has fewer than nine lines.
std::optional<ScoreTable> ParseScoreFile(const std::vector<uint8_t>& bytes);

void LoadScoreTable(Shell& g);
void SaveScoreTable(Shell& g);

}  // namespace pelko
