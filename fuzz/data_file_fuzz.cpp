// Feeds arbitrary bytes to the data file's text-part reader. A file that is cut short, holds
// a malformed number line, overflows a table or a 16-bit number is refused with run-time
// error 62, 9 or 6; anything else (a crash, a sanitizer report, another error code or
// exception) is a fault of the reader.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "common/errors.h"
#include "shell/data_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::vector<uint8_t> textPart(data, data + size);
    pelko::PlanetDefinitions definitions;
    std::array<std::string, 16> lines;
    try {
        pelko::ParsePlanetsAndTexts(textPart, definitions, lines);
    } catch (const pelko::RunError& e) {
        if (e.code != pelko::kErrPastEndOfFile && e.code != pelko::kErrIndexOutOfRange && e.code != pelko::kErrOverflow) {
            std::fprintf(stderr, "data file reader: unexpected run-time error %d (%s)\n", e.code, e.what());
            std::abort();
        }
        return 0;
    }
    // A text part that is read whole gives lines from its own bytes: none holds a line end.
    for (int i = 1; i <= pelko::kInstructionLineCount; ++i)
        if (lines[i].find('\n') != std::string::npos) {
            std::fprintf(stderr, "data file reader: instruction line %d holds a line end\n", i);
            std::abort();
        }
    return 0;
}
