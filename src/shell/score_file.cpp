// The score file PELKO100.SCR: nine 14-character lines, each ended by CR LF.
#include "shell/score_file.h"

#include <string_view>

#include "common/errors.h"
#include "shell/shell.h"
#include "shell/files.h"

namespace pelko {

namespace {
constexpr const char* kScoreFile = "PELKO100.SCR";
// What decides the table: nine lines, each of 14 characters and a line end of at most two
// bytes when it is well-formed. A line that starts within these bytes is seen far enough
// to tell a 15th character, so whatever follows them never changes the result.
constexpr uint64_t kScoreFileReadLength = 9 * (14 + 2);

bool WellFormed(const std::string& line) {
    return line.size() == 14 && line[0] == ' ' && line[2] == ' ' && line[6] == ' ' && line[13] == ' ';
}
}  // namespace

ScoreTable DefaultScoreTable() {
    ScoreTable t;
    t.lines = {"",
               " 1 RJK 018000 ", " 2 MEP 017000 ", " 3 HOB 016000 ", " 4 ... 015000 ", " 5 ... 014000 ",
               " 6 ... 013000 ", " 7 ... 012000 ", " 8 ... 011000 ", " 9 ... 010000 "};
    return t;
}

std::optional<ScoreTable> ParseScoreFile(const std::vector<uint8_t>& bytes) {
    ScoreTable t;
    size_t at = 0;
    for (int i = 1; i <= 9; ++i) {
        if (at >= bytes.size()) throw RunError(kErrPastEndOfFile, "PELKO100.SCR: input past end of file");
        // A line ends at CR LF (a lone LF or CR also ends it, as a text reader takes them).
        std::string line;
        while (at < bytes.size() && bytes[at] != '\r' && bytes[at] != '\n') line += static_cast<char>(bytes[at++]);
        if (at < bytes.size() && bytes[at] == '\r') ++at;
        if (at < bytes.size() && bytes[at] == '\n') ++at;
        if (!WellFormed(line)) return std::nullopt;
        t.lines[i] = line;
    }
    return t;
}

void LoadScoreTable(Shell& g) {
    const auto path = g.folder / kScoreFile;
    std::error_code ec;
    if (!std::filesystem::exists(path, ec)) {
        g.scores = DefaultScoreTable();
    } else {
        auto parsed = ParseScoreFile(ReadFileHead(path, 0, kScoreFileReadLength));
        g.scores = parsed ? *parsed : DefaultScoreTable();
    }
    g.scores.loaded = true;
}

void SaveScoreTable(Shell& g) {
    std::vector<uint8_t> bytes;
    for (int i = 1; i <= 9; ++i) {
        bytes.insert(bytes.end(), g.scores.lines[i].begin(), g.scores.lines[i].end());
        bytes.push_back('\r');
        bytes.push_back('\n');
    }
    WriteFileReplacing(g.folder / kScoreFile, bytes);
}

}  // namespace pelko
