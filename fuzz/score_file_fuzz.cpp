// Feeds arbitrary bytes to the score-file reader. A file of fewer than nine lines is run-time
// error 62, a malformed line gives no table (the defaults apply); anything else (a crash, a
// sanitizer report, another error or exception, a table with a malformed line) is a fault.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "common/errors.h"
#include "shell/score_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::vector<uint8_t> bytes(data, data + size);
    std::optional<pelko::ScoreTable> table;
    try {
        table = pelko::ParseScoreFile(bytes);
    } catch (const pelko::RunError& e) {
        if (e.code != pelko::kErrPastEndOfFile) {
            std::fprintf(stderr, "score file reader: unexpected run-time error %d (%s)\n", e.code, e.what());
            std::abort();
        }
        return 0;
    }
    if (!table) return 0;
    // Every line the game will show and save again is a 14-character table line.
    for (int i = 1; i <= 9; ++i) {
        const std::string line = pelko::LineText(table->lines[i]);
        if (line.size() != 14 || line[0] != ' ' || line[2] != ' ' || line[6] != ' ' || line[13] != ' ' ||
            line.find_first_of("\r\n") != std::string::npos) {
            std::fprintf(stderr, "score file reader: table line %d is malformed\n", i);
            std::abort();
        }
    }
    return 0;
}
