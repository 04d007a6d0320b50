// The nine best scores with initials, and their file PELKO100.SCR: nine 14-character lines,
// each ended by CR LF.
#pragma once
#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace pelko {

// One line of the table as the file holds it: its place digit, three initials ("___" while
// unset) and six score digits. Only the blanks between them are checked when the file is read,
// so whatever else a line holds is kept as it stands and written back unchanged.
struct ScoreLine {
    char place = '1';
    std::string initials = "...";
    std::string digits = "000000";
    bool operator==(const ScoreLine&) const = default;
};

// The 14 characters of a line, as drawn and saved: " 1 RJK 018000 ".
std::string LineText(const ScoreLine& line);
// The line of a 14-character text whose blanks stand at 1, 3, 7 and 14; nullopt otherwise.
std::optional<ScoreLine> LineFromText(const std::string& text);
// The score the line stands for: the value of its leading digits, 0 when there are none.
int32_t LineScore(const ScoreLine& line);

// Lines 1..9 used, from the best.
struct ScoreTable {
    std::array<ScoreLine, 10> lines{};
    bool loaded = false;  // false until start-up has read the file (a quit before must not save)
};

ScoreTable DefaultScoreTable();
// The nine lines of a score file; nullopt when a line is malformed (the defaults apply).
// Throws RunError 62 when the file has fewer than nine lines.
std::optional<ScoreTable> ParseScoreFile(const std::vector<uint8_t>& bytes);

// The table of the score file in the folder; the default table when there is none or a line
// is malformed. RunError for a file that cannot be read.
void LoadScoreTable(const std::filesystem::path& folder, ScoreTable& scores);
void SaveScoreTable(const std::filesystem::path& folder, const ScoreTable& scores);

}  // namespace pelko
