// The data file reader: positional planet definitions with running indices, instruction
// lines read whole, the font block at its offset, and the failures of a faulty file.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "common/errors.h"
#include "platform/headless/headless_platform.h"
#include "program/game.h"
#include "shell/data_file.h"

namespace pelko {
namespace {

// Copies each character of the text into a byte, with no line-end translation, so the CR LF pairs
// built below reach the parser exactly as written.
std::vector<uint8_t> Bytes(const std::string& s) { return std::vector<uint8_t>(s.begin(), s.end()); }

// A text part: sixteen definitions (empty ones unless given) and fifteen instruction lines,
// every line ended with CR LF.
std::string TextPart(const std::map<int, std::vector<std::string>>& planets,
                     const std::vector<std::string>& instructions) {
    // The definitions come first, in order, with no separator, and the fifteen instruction lines
    // follow straight after the last one.
    std::string t;
    for (int p = 0; p < kPlanetCount; ++p) {
        // A definition not given is filled with a label and four zeros: no segments, altitude 0,
        // no places, no seeds. The tests below show that the fields run in this order (label,
        // segment count, altitude, place count, seed count), followed by the segment, place and
        // seed lines.
        auto it = planets.find(p);
        std::vector<std::string> lines =
            it != planets.end() ? it->second
                                : std::vector<std::string>{"EMPTY " + std::to_string(p), "0", "0", "0", "0"};
        // Every line gets CR LF, the last one included; a test that needs an unended last line
        // cuts off the final two bytes itself.
        for (const auto& l : lines) t += l + "\r\n";
    }
    for (const auto& l : instructions) t += l + "\r\n";
    return t;
}

std::vector<std::string> FifteenLines() {
    std::vector<std::string> v;
    for (int i = 1; i <= 15; ++i) v.push_back("LINE " + std::to_string(i));
    return v;
}

// Gives the RunError code of a parse, or 0 when it succeeds. Any other exception is not caught
// here, so it fails the test.
int ErrorCode(const std::string& text) {
    PlanetDefinitions defs;
    std::array<std::string, 16> lines;
    try {
        ParsePlanetsAndTexts(Bytes(text), defs, lines);
    } catch (const RunError& e) {
        return e.code;
    }
    return 0;
}

// Everything a parse gives: the tables, the instruction lines and the error code (0: none).
struct Parsed {
    PlanetDefinitions defs;
    std::array<std::string, 16> lines;
    int code = 0;
};

// PlanetDirectory is compared with ==, and the three element tables through member-wise lambdas.
// std::equal walks the length of x's tables against y's.
bool operator==(const Parsed& a, const Parsed& b) {
    auto sameSegment = [](const Segment& p, const Segment& q) {
        return p.x1 == q.x1 && p.y1 == q.y1 && p.x2 == q.x2 && p.y2 == q.y2;
    };
    auto samePlace = [](const ObjectPlace& p, const ObjectPlace& q) {
        return p.x == q.x && p.y == q.y && p.kind == q.kind;
    };
    auto sameSeed = [](const Seed& p, const Seed& q) { return p.x == q.x && p.y == q.y; };
    const PlanetDefinitions &x = a.defs, &y = b.defs;
    return a.code == b.code && a.lines == b.lines && x.PlanetDirectory == y.PlanetDirectory &&
           std::equal(x.TerrainSegments.begin(), x.TerrainSegments.end(), y.TerrainSegments.begin(), sameSegment) &&
           std::equal(x.PlanetObjects.begin(), x.PlanetObjects.end(), y.PlanetObjects.begin(), samePlace) &&
           std::equal(x.FillSeeds.begin(), x.FillSeeds.end(), y.FillSeeds.begin(), sameSeed);
}

// Unlike ErrorCode, this keeps whatever the tables and lines held when a RunError was thrown, so
// the partial results of a failed parse also take part in comparisons.
Parsed ParseWhole(const std::string& text) {
    Parsed r;
    try {
        ParsePlanetsAndTexts(Bytes(text), r.defs, r.lines);
    } catch (const RunError& e) {
        r.code = e.code;
    }
    return r;
}

TEST(DataFile, DefinitionsArePositionalWithRunningIndices) {
    std::vector<std::string> instructions = FifteenLines();
    // An instruction line with commas and a bar is stored whole, not split at the commas the way
    // number lines are.
    instructions[0] = "TURN WITH Z AND X, THRUST WITH SHIFT|FIRE, SHIELD";
    instructions[13] = "";
    std::string text = TextPart(
        {
            // Definition 0: two segments, no saucers, one place, no seeds.
            {0, {"FIRST", "2", "0", "1", "0", "0,200,640,210", "640,210,1279,200", "100,190,0"}},
            // Definition 1: an empty label and nothing else.
            {1, {"", "0", "0", "0", "0"}},
            // Definition 4 is the first planet of the second system.
            {4, {"SECOND SYSTEM", "1", "150", "2", "1", "-5,+7,1279,349", "10,20,1", "30,40,2", "5,345"}},
        },
        instructions);
    text.resize(text.size() - 2);  // the last line may lack its line end
    PlanetDefinitions defs;
    std::array<std::string, 16> lines;
    ParsePlanetsAndTexts(Bytes(text), defs, lines);

    using Dir = std::array<int, 7>;
    // Each directory row holds count-minus-one entries and running start indices. Definition 0 has
    // 2 segments, 1 place and 0 seeds, so it holds 1, 0 and -1 at indices 0, 2 and 3, and its
    // starts are 0,0,0. Definition 1 then starts at 2,1,0.
    EXPECT_EQ(defs.PlanetDirectory[0], (Dir{1, 0, 0, -1, 0, 0, 0}));
    EXPECT_EQ(defs.PlanetDirectory[1], (Dir{-1, 0, -1, -1, 2, 1, 0}));
    EXPECT_EQ(defs.PlanetDirectory[3], (Dir{-1, 0, -1, -1, 2, 1, 0}));
    // A seed count of 0 before it: definition 4's seeds start at row 0.
    EXPECT_EQ(defs.PlanetDirectory[4], (Dir{0, 150, 1, 0, 2, 1, 0}));
    // Definition 4 added 1 segment, 2 places and 1 seed to the starts 2,1,0, so every later empty
    // definition starts at 3,3,1.
    EXPECT_EQ(defs.PlanetDirectory[5], (Dir{-1, 0, -1, -1, 3, 3, 1}));
    EXPECT_EQ(defs.PlanetDirectory[15], (Dir{-1, 0, -1, -1, 3, 3, 1}));

    // The tables run across definitions: segment 1 is definition 0's second line, and segment 2 is
    // definition 4's only line, where "-5,+7" shows that an explicit sign is accepted.
    EXPECT_EQ(defs.TerrainSegments[1].x1, 640);
    EXPECT_EQ(defs.TerrainSegments[1].y2, 200);
    EXPECT_EQ(defs.TerrainSegments[2].x1, -5);
    EXPECT_EQ(defs.TerrainSegments[2].y1, 7);
    EXPECT_EQ(defs.TerrainSegments[2].y2, 349);
    // Places 0 to 2 are definition 0's "100,190,0" followed by definition 4's two lines. The first
    // seed in the whole file is definition 4's "5,345".
    EXPECT_EQ(defs.PlanetObjects[0].kind, 0);
    EXPECT_EQ(defs.PlanetObjects[2].x, 30);
    EXPECT_EQ(defs.PlanetObjects[2].kind, 2);
    EXPECT_EQ(defs.FillSeeds[0].x, 5);
    EXPECT_EQ(defs.FillSeeds[0].y, 345);

    // instructions[13], made empty above, arrives at lines[14] as an empty string and is not
    // skipped.
    EXPECT_EQ(lines[1], "TURN WITH Z AND X, THRUST WITH SHIFT|FIRE, SHIELD");
    EXPECT_EQ(lines[2], "LINE 2");
    EXPECT_EQ(lines[14], "");
    EXPECT_EQ(lines[15], "LINE 15");
}

TEST(DataFile, FaultyTextPartsRaiseTheirCodes) {
    const std::vector<std::string> fifteen = FifteenLines();
    std::vector<std::string> fourteen(fifteen.begin(), fifteen.end() - 1);
    // Each oversized definition is kept to one definition. The seed case instead spreads its 42
    // seeds over two definitions, so the limit applies to the running total.
    std::vector<std::string> tooManySegments = {"BIG", "632", "0", "0", "0"};
    for (int k = 0; k < 632; ++k) tooManySegments.push_back("0,0,1,1");
    // 41 seeds fit in total; one more in a later definition does not.
    std::vector<std::string> fortyOneSeeds = {"SEEDS", "0", "0", "0", "41"};
    for (int k = 0; k < 41; ++k) fortyOneSeeds.push_back("1,1");
    std::vector<std::string> tooManyPlaces = {"PLACES", "0", "0", "422", "0"};
    for (int k = 0; k < 422; ++k) tooManyPlaces.push_back("1,1,0");

    // The codes tell failures apart: a count that outruns the lines gives kErrPastEndOfFile,
    // exceeding a table gives kErrIndexOutOfRange, and a value outside 16 bits gives kErrOverflow.
    // The overflow cases cover a coordinate, a negative count and a 20-digit altitude, which must
    // not wrap.
    struct Case {
        const char* what;
        std::string text;
        int code;
    } cases[] = {
        // clang-format off
        {"all fits", TextPart({{0, fortyOneSeeds}}, fifteen), 0},
        {"16-bit limits", TextPart({{2, {"L", "1", "-32768", "0", "0", "32767,-32768,0,0"}}}, fifteen), 0},
        {"an instruction line missing", TextPart({}, fourteen), kErrPastEndOfFile},
        {"cut inside the segment lines", TextPart({{15, {"L", "3", "0", "0", "0", "1,2,3,4"}}}, {}), kErrPastEndOfFile},
        {"nothing at all", "", kErrPastEndOfFile},
        {"632 segments", TextPart({{0, tooManySegments}}, fifteen), kErrIndexOutOfRange},
        {"42 seeds", TextPart({{0, fortyOneSeeds}, {9, {"L", "0", "0", "0", "1", "2,2"}}}, fifteen), kErrIndexOutOfRange},
        {"422 places", TextPart({{3, tooManyPlaces}}, fifteen), kErrIndexOutOfRange},
        {"32768", TextPart({{0, {"L", "1", "0", "0", "0", "0,32768,1,1"}}}, fifteen), kErrOverflow},
        {"-32769 as a count", TextPart({{7, {"L", "-32769", "0", "0", "0"}}}, fifteen), kErrOverflow},
        {"a huge altitude", TextPart({{1, {"L", "0", "99999999999999999999", "0", "0"}}}, fifteen), kErrOverflow},
        // clang-format on
    };
    for (const Case& c : cases) EXPECT_EQ(ErrorCode(c.text), c.code) << c.what;
}

// A number line with too few or too many fields, an empty field, trailing characters or letters is
// reported with the same code as a file that ends too soon.
TEST(DataFile, MalformedNumberLinesAreACorruptFile) {
    const std::vector<std::string> fifteen = FifteenLines();
    for (const char* line : {"1,2,3", "1,2,3,4,5", "1,,3,4", "1,2,3,4x", "a,b,c,d"}) {
        EXPECT_EQ(ErrorCode(TextPart({{0, {"L", "1", "0", "0", "0", line}}}, fifteen)), kErrPastEndOfFile) << line;
    }
}

// ParsePlanetsAndTextsStart is given each prefix of the text. It must return true, or throw,
// exactly when the prefix reaches the line end of the deciding line, and at that point match the
// full parse.
TEST(DataFile, TheStartOfATextPartDecidesOnlyOnceEveryLineInUseHasEnded) {
    const std::vector<std::string> fifteen = FifteenLines();
    const std::string good =
        TextPart({{0, {"FIRST", "2", "0", "1", "1", "0,200,640,210", "640,210,1279,200", "100,190,0", "5,6"}},
                  {9, {"LATER", "1", "120", "0", "0", "-5,+7,1279,349"}}},
                 fifteen);
    // A definition follows the overflowing line, so a parser that read on past the error would
    // still have lines to consume.
    const std::string overflow =
        TextPart({{3, {"L", "1", "0", "0", "0", "0,32768,1,1"}}, {4, {"NEXT", "0", "5", "0", "0"}}}, fifteen);
    const std::string malformed = TextPart({{6, {"L", "0", "0", "1", "0", "1,2"}}}, fifteen);
    // The seeds are "0,1" up to "41,1", so the 42nd seed is the line "41,1".
    std::vector<std::string> seeds = {"L", "0", "0", "0", "42"};
    for (int k = 0; k < 42; ++k) seeds.push_back(std::to_string(k) + ",1");
    const std::string tooMany = TextPart({{2, seeds}}, fifteen);
    std::string unended = good;
    unended.resize(unended.size() - 2);
    // Each split point is the end of the deciding line plus its line end: "0,32768,1,1" has 11
    // characters, plus CR LF gives 13. In the good cases the rest ("MORE", "1,2,3", or an unended
    // "32768") must never be read once the fifteenth instruction line has ended.
    struct Case {
        const char* what;
        std::string used;  // up to the line end of the line that decides
        std::string rest;  // never looked at
        int code;
    } cases[] = {
        // clang-format off
        {"a good text part, then more lines", good, "MORE\r\n1,2,3\r\n", 0},
        {"a good text part, then a line without its end", good, "32768", 0},
        {"a number outside 16 bits", overflow.substr(0, overflow.find("0,32768,1,1") + 13),
         overflow.substr(overflow.find("0,32768,1,1") + 13), kErrOverflow},
        {"a line of two numbers for three", malformed.substr(0, malformed.find("1,2\r\n") + 5),
         malformed.substr(malformed.find("1,2\r\n") + 5), kErrPastEndOfFile},
        {"a 42nd seed", tooMany.substr(0, tooMany.find("41,1\r\n") + 6),
         tooMany.substr(tooMany.find("41,1\r\n") + 6), kErrIndexOutOfRange},
        // clang-format on
    };
    for (const Case& c : cases) {
        const std::string text = c.used + c.rest;
        const Parsed whole = ParseWhole(text);
        EXPECT_EQ(whole.code, c.code) << c.what;
        // n runs up to and including the full size, so the empty prefix and the whole text are
        // both tried.
        for (size_t n = 0; n <= text.size(); ++n) {
            Parsed start;
            bool decided = false;
            try {
                decided = ParsePlanetsAndTextsStart(Bytes(text.substr(0, n)), start.defs, start.lines);
            } catch (const RunError& e) {
                start.code = e.code;
                // A throw counts as a decision; its code is recorded so that the comparison with
                // the whole parse covers the error too.
                decided = true;
            }
            // A decision must come neither earlier than the deciding line's end nor any later.
            ASSERT_EQ(decided, n >= c.used.size()) << c.what << ", first " << n << " bytes";
            if (decided) {
                ASSERT_TRUE(start == whole) << c.what << ", first " << n << " bytes";
            }
        }
    }
    // A last instruction line without its line end is whole only at the end of the file.
    Parsed start;
    EXPECT_FALSE(ParsePlanetsAndTextsStart(Bytes(unended), start.defs, start.lines));
    EXPECT_EQ(ParseWhole(unended).lines[15], "LINE 15");
}

TEST(DataFile, OnlyTheLinesInUseAreReadFromAFileWithAHugeTail) {
    // The process id in the folder name keeps runs that happen at the same time from sharing a
    // folder.
    const auto dir = std::filesystem::temp_directory_path() / ("pelko_data_tail_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    // The kTextOffset bytes before the text part are filler. Only the bytes from kTextOffset
    // onward are parsed.
    const std::string head(kTextOffset, 'F');
    std::string built;
    {
        // Takes the text part of the real package data file, so one case runs on the data the game
        // ships with.
        std::ifstream in(std::filesystem::path(PELKO_PACKAGE_DIR) / "PELKO100.DAT", std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        built = s.str().substr(kTextOffset);
    }
    std::vector<std::string> fifteen = FifteenLines();
    // Longer than the first read, so that the file is read on in larger pieces.
    const std::string longLabel(200000, 'L');
    std::string unended = TextPart({{0, {longLabel, "0", "9", "0", "0"}}}, fifteen);
    unended.resize(unended.size() - 2);
    // A 150000-character last instruction line together with the 200000-character label means the
    // reader has to keep going past several reads to finish the lines in use.
    fifteen[14] = std::string(150000, 'X');
    const std::string longLast = TextPart({{5, {longLabel, "1", "9", "0", "0", "1,2,3,4"}}}, fifteen);
    struct Case {
        const char* what;
        std::string text;
        uint64_t tail;  // zero bytes after it that the file holds without taking disk space
    } cases[] = {
        {"the built text part, 4 GiB more", built, 4ull << 30},
        {"long lines, 4 GiB more", longLast, 4ull << 30},
        {"long lines, the last one without its end", unended, 0},
    };
    for (const Case& c : cases) {
        const auto file = dir / "PELKO100.DAT";
        std::ofstream(file, std::ios::binary | std::ios::trunc) << head << c.text;
        // truncate lengthens the file with zero bytes. With a 4 GiB tail, a reader that loaded the
        // whole file would fail or run very slowly, while the expected result is the parse of the
        // text alone.
        ASSERT_EQ(::truncate(file.c_str(), static_cast<off_t>(kTextOffset + c.text.size() + c.tail)), 0);
        HeadlessPlatform platform;
        Game g(platform, dir);
        Parsed read;
        // A RunError is caught and stored so that a failure shows up in the comparison below
        // instead of ending the test.
        try {
            ReadPlanetsAndTexts(g.shell.folder, g.definitions, g.InstructionLines);
        } catch (const RunError& e) {
            read.code = e.code;
        }
        read.defs = g.definitions;
        read.lines = g.InstructionLines;
        const Parsed whole = ParseWhole(c.text);
        // Each text parses cleanly on its own, so any difference in the comparison comes from how
        // the file is read.
        EXPECT_EQ(whole.code, 0) << c.what;
        EXPECT_TRUE(read == whole) << c.what;
    }
    // This confirms that the long last line survives whole rather than being cut at a read
    // boundary.
    EXPECT_EQ(ParseWhole(longLast).lines[15].size(), 150000u);
    EXPECT_EQ(ParseWhole(unended).lines[15], "LINE 15");
    std::filesystem::remove_all(dir);
}

TEST(DataFile, ReadsFontAndTextPartFromTheFileInTheGameFolder) {
    const auto dir = std::filesystem::temp_directory_path() / "pelko_data_file_test";
    std::filesystem::create_directories(dir);
    std::string file(kTextOffset, '\0');
    // Byte i of the file is i * 7 + 3 modulo 256, so every offset has a known value that can be
    // checked after the read.
    for (int i = 0; i < kTextOffset; ++i) file[i] = static_cast<char>(i * 7 + 3);
    file += TextPart({{0, {"ONLY", "0", "77", "0", "0"}}}, FifteenLines());
    std::ofstream(dir / "PELKO100.DAT", std::ios::binary) << file;

    HeadlessPlatform platform;
    Game g(platform, dir);
    ReadFont(g.shell.folder, g.fontBuffer);
    // The font block starts at file offset 400. Its last byte is the one at offset 8591, so the
    // block spans 8591 - 400 + 1 = 8192 bytes.
    EXPECT_EQ(g.fontBuffer[0], static_cast<uint8_t>(400 * 7 + 3));
    EXPECT_EQ(g.fontBuffer[kFontBlockSize - 1], static_cast<uint8_t>(8591 * 7 + 3));
    ReadPlanetsAndTexts(g.shell.folder, g.definitions, g.InstructionLines);
    // The altitude is the second field of definition 0 ("77") and is read through the
    // kSaucerAltitude index of the directory row.
    EXPECT_EQ(g.definitions.PlanetDirectory[0][kSaucerAltitude], 77);
    EXPECT_EQ(g.InstructionLines[15], "LINE 15");

    // A file that ends inside the font block.
    std::ofstream(dir / "PELKO100.DAT", std::ios::binary | std::ios::trunc) << file.substr(0, 5000);
    try {
        ReadFont(g.shell.folder, g.fontBuffer);
        ADD_FAILURE() << "short font block read";
    } catch (const RunError& e) {
        EXPECT_EQ(e.code, kErrPastEndOfFile);
    }
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace pelko
