// Reading the game data file PELKO100.DAT (its layout in shell/data_layout.h): the font block,
// and the text part into the sixteen planet definitions and the fifteen instruction lines.
#pragma once
#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "shell/data_layout.h"

namespace pelko {

// PlanetDirectory fields.
enum DirectoryField : int {
    kSegmentSpan = 0,
    kSaucerAltitude = 1,
    kObjectSpan = 2,
    kSeedSpan = 3,
    kFirstSegment = 4,
    kFirstObject = 5,
    kFirstSeed = 6,
};

struct Segment {
    int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
};
struct ObjectPlace {
    int x = 0, y = 0, kind = 0;
};
struct Seed {
    int x = 0, y = 0;
};

// The instruction lines 1..15 (entry 0 unused), kept only for start-up.
using InstructionTexts = std::array<std::string, 16>;

struct PlanetDefinitions {
    std::array<std::array<int, 7>, kPlanetCount> PlanetDirectory{};
    std::array<Segment, kSegmentCapacity> TerrainSegments{};
    std::array<ObjectPlace, kObjectCapacity> PlanetObjects{};
    std::array<Seed, kSeedCapacity> FillSeeds{};
};

// Reads the text part (the bytes from offset 8592 on) into the tables and the instruction
// lines 1..15. Throws RunError: 62 when the text ends early, 9 when a table would overflow,
// 6 for a number outside 16 bits.
void ParsePlanetsAndTexts(const std::vector<uint8_t>& textPart, PlanetDefinitions& out,
                          InstructionTexts& instructionLines);
// The same for the first bytes of a text part that goes on past them. True when the lines
// the game uses all end within them: the result (or the error thrown) is then exactly what
// the whole text part gives. False when a line that is needed runs past their end: nothing
// is decided yet (the tables may be partly filled) and the caller reads more.
bool ParsePlanetsAndTextsStart(const std::vector<uint8_t>& firstBytes, PlanetDefinitions& out,
                               InstructionTexts& instructionLines);

using FontBlock = std::array<uint8_t, kFontBlockSize>;

// Start-up, from the data file in the folder: the font block into the font buffer; the
// planets and instruction lines.
void ReadFont(const std::filesystem::path& folder, FontBlock& font);
void ReadPlanetsAndTexts(const std::filesystem::path& folder, PlanetDefinitions& definitions,
                         InstructionTexts& instructionLines);

}  // namespace pelko
