// Feeds arbitrary bytes to the data file's text-part reader. A file that is cut short, holds
// a malformed number line, overflows a table or a 16-bit number is refused with run-time
// error 62, 9 or 6; anything else (a crash, a sanitizer report, another error code or
// exception, planet rows outside their tables) is a fault of the reader.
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
        if (e.code != pelko::kErrPastEndOfFile && e.code != pelko::kErrIndexOutOfRange &&
            e.code != pelko::kErrOverflow) {
            std::fprintf(stderr, "data file reader: unexpected run-time error %d (%s)\n", e.code, e.what());
            std::abort();
        }
        return 0;
    }
    // The game walks each planet's rows from its first row over its span: every planet with
    // rows (span 0 or more) must find all of them inside their table.
    const struct {
        int span, first, capacity;
        const char* table;
    } tables[] = {{pelko::kSegmentSpan, pelko::kFirstSegment, pelko::kSegmentCapacity, "terrain segments"},
                  {pelko::kObjectSpan, pelko::kFirstObject, pelko::kObjectCapacity, "objects"},
                  {pelko::kSeedSpan, pelko::kFirstSeed, pelko::kSeedCapacity, "fill seeds"}};
    for (int p = 0; p < pelko::kPlanetCount; ++p)
        for (const auto& t : tables) {
            const int span = definitions.PlanetDirectory[p][t.span], first = definitions.PlanetDirectory[p][t.first];
            if (span >= 0 && (first < 0 || first + span >= t.capacity)) {
                std::fprintf(stderr, "data file reader: planet %d's %s %d..%d leave the table\n", p + 1, t.table, first,
                             first + span);
                std::abort();
            }
        }
    // Lines are split at their line ends: no instruction line holds one.
    for (int i = 1; i <= pelko::kInstructionLineCount; ++i)
        if (lines[i].find('\n') != std::string::npos) {
            std::fprintf(stderr, "data file reader: instruction line %d holds a line end\n", i);
            std::abort();
        }
    return 0;
}
