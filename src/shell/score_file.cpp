// The score file PELKO100.SCR: nine 14-character lines, each ended by CR LF.
#include "shell/score_file.h"

#include <string_view>

#include "common/errors.h"
#include "shell/files.h"

namespace pelko {

namespace {
constexpr const char* kScoreFile = "PELKO100.SCR";
// What decides the table: nine lines, each of 14 characters and a line end of at most two
// bytes when it is well-formed. A line that starts within these bytes is seen far enough
// to tell a 15th character, so whatever follows them never changes the result.
constexpr uint64_t kScoreFileReadLength = 9 * (14 + 2);

}  // namespace

std::string LineText(const ScoreLine& line) {
    return std::string(" ") + line.place + " " + line.initials + " " + line.digits + " ";
}

std::optional<ScoreLine> LineFromText(const std::string& text) {
    if (text.size() != 14 || text[0] != ' ' || text[2] != ' ' || text[6] != ' ' || text[13] != ' ') return std::nullopt;
    return ScoreLine{text[1], text.substr(3, 3), text.substr(7, 6)};
}

int32_t LineScore(const ScoreLine& line) {
    int32_t value = 0;
    for (char c : line.digits) {
        if (c < '0' || c > '9') break;
        value = value * 10 + (c - '0');
    }
    return value;
}

ScoreTable DefaultScoreTable() {
    ScoreTable t;
    const char* initials[] = {"", "RJK", "MEP", "HOB", "...", "...", "...", "...", "...", "..."};
    for (int i = 1; i <= 9; ++i)
        t.lines[i] = ScoreLine{static_cast<char>('0' + i), initials[i], "0" + std::to_string(19 - i) + "000"};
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
        const auto parsed = LineFromText(line);
        if (!parsed) return std::nullopt;
        t.lines[i] = *parsed;
    }
    return t;
}

void LoadScoreTable(const std::filesystem::path& folder, ScoreTable& scores) {
    // Start-up clears what saves cut short by a kill left beside the files the game writes.
    RemoveLeftoverTemporaries(folder);
    const auto path = folder / kScoreFile;
    std::error_code ec;
    if (!std::filesystem::exists(path, ec)) {
        scores = DefaultScoreTable();
    } else {
        auto parsed = ParseScoreFile(ReadFileHead(path, 0, kScoreFileReadLength));
        scores = parsed ? *parsed : DefaultScoreTable();
    }
    scores.loaded = true;
}

void SaveScoreTable(const std::filesystem::path& folder, const ScoreTable& scores) {
    std::vector<uint8_t> bytes;
    for (int i = 1; i <= 9; ++i) {
        const std::string text = LineText(scores.lines[i]);
        bytes.insert(bytes.end(), text.begin(), text.end());
        bytes.push_back('\r');
        bytes.push_back('\n');
    }
    WriteFileReplacing(folder / kScoreFile, bytes);
}

}  // namespace pelko
