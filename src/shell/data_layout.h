// The layout of the game data file PELKO100.DAT, written out once: the packer
// (tools/pelko_pack.cpp) writes files by it and the game's reader (shell/data_file.cpp)
// reads them by it. Plain constants, nothing of the game, so that the packer can use them.
#pragma once
#include <cstdint>

namespace pelko {

constexpr const char* kDataFileName = "PELKO100.DAT";

// The keyboard scanner's image comes first; KBDSCAN.COM is a copy of it.
constexpr int kScannerImageSize = 400;

// Then the font block: glyph ch's rows at ch * kGlyphRows, one byte a row, bit 7 leftmost.
constexpr int kFontOffset = kScannerImageSize;
constexpr int kFontBlockSize = 8192;
constexpr int kGlyphRows = 14;

// Then the text part to the end of the file: lines ended by CR LF. First a record for each
// of the kPlanetCount planets, then kInstructionLineCount instruction lines.
constexpr int kTextOffset = kFontOffset + kFontBlockSize;
constexpr int kPlanetCount = 16;
constexpr int kInstructionLineCount = 15;

// A planet's record opens with these lines, in this order: a label (read and dropped), then
// one number a line.
enum PlanetHeaderLine : int {
    kLabelLine,
    kSegmentCountLine,
    kSaucerAltitudeLine,  // the saucers' lowest row; 0 for a planet without saucers
    kPlaceCountLine,
    kSeedCountLine,
    kPlanetHeaderLines
};
// Then a line for each terrain segment, each object place and each fill seed, in that order,
// with this many comma-separated numbers.
constexpr int kSegmentFields = 4;  // x1,y1,x2,y2
constexpr int kPlaceFields = 3;    // x,y,kind
constexpr int kSeedFields = 2;     // x,y

// What the game's tables hold: the sixteen planets together, and one planet's places.
constexpr int kSegmentCapacity = 631;
constexpr int kObjectCapacity = 421;
constexpr int kSeedCapacity = 41;
constexpr int kPlacesPerPlanet = 51;

}  // namespace pelko
