// Reading the game data file: the font block at start-up, and the text part with the
// sixteen planet definitions and the fifteen instruction lines.
#include "shell/data_file.h"

#include <algorithm>
#include <charconv>
#include <string_view>

#include "common/errors.h"
#include "shell/files.h"

namespace pelko {

namespace {

constexpr uint64_t kTextPartFirstRead = 64 * 1024;

// Walks the text part line by line. Lines end with CR LF; a last line without its line end
// is still a line. Asking for a line after the end is "input past end of file". When the
// bytes are only the first part of a longer text, a line that runs past them is not known
// yet: the reader stops with MoreNeeded instead of deciding anything.
struct MoreNeeded {};

class LineReader {
public:
    LineReader(const std::vector<uint8_t>& bytes, bool whole) : bytes_(bytes), whole_(whole) {}

    std::string_view Next() {
        if (pos_ >= bytes_.size()) {
            if (!whole_) throw MoreNeeded{};
            throw RunError(kErrPastEndOfFile, "data file: text part ends early");
        }
        const char* base = reinterpret_cast<const char*>(bytes_.data());
        size_t end = pos_;
        while (end < bytes_.size() && bytes_[end] != '\n') ++end;
        if (end == bytes_.size() && !whole_) throw MoreNeeded{};
        std::string_view line(base + pos_, end - pos_);
        pos_ = end < bytes_.size() ? end + 1 : end;
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        return line;
    }

    // A line of exactly `count` comma-separated decimal integers within 16 bits.
    template <size_t N>
    std::array<int, N> Numbers() {
        std::string_view line = Next();
        std::array<int, N> values{};
        for (size_t i = 0; i < N; ++i) {
            size_t comma = line.find(',');
            if ((comma == std::string_view::npos) != (i + 1 == N)) Corrupt();
            values[i] = Number(line.substr(0, comma));
            if (comma != std::string_view::npos) line.remove_prefix(comma + 1);
        }
        return values;
    }

private:
    // A field that is not a number: the file is corrupt, reported like a text part cut short.
    [[noreturn]] static void Corrupt() { throw RunError(kErrPastEndOfFile, "data file: malformed number line"); }

    static int Number(std::string_view field) {
        while (!field.empty() && field.front() == ' ') field.remove_prefix(1);
        while (!field.empty() && field.back() == ' ') field.remove_suffix(1);
        if (!field.empty() && field.front() == '+') field.remove_prefix(1);
        if (field.empty()) Corrupt();
        long long v = 0;
        auto [end, ec] = std::from_chars(field.data(), field.data() + field.size(), v);
        if (end != field.data() + field.size()) Corrupt();
        if (ec == std::errc::result_out_of_range || v < -32768 || v > 32767)
            throw RunError(kErrOverflow, "data file: number outside 16 bits");
        if (ec != std::errc()) Corrupt();
        return static_cast<int>(v);
    }

    const std::vector<uint8_t>& bytes_;
    bool whole_;
    size_t pos_ = 0;
};

// A table row for storing, or run-time error 9 when the running index has left the table.
template <typename Table>
auto& StoreRow(Table& table, int index) {
    if (index < 0 || index >= static_cast<int>(table.size()))
        throw RunError(kErrIndexOutOfRange, "data file: more rows than the table holds");
    return table[index];
}

// The definitions and instruction lines from a reader over the text part.
void ParseLines(LineReader& in, PlanetDefinitions& out, InstructionTexts& instructionLines) {
    int s = 0, o = 0, f = 0;
    for (int p = 0; p < kPlanetCount; ++p) {
        std::array<int, kPlanetHeaderLines> header{};
        for (int h = 0; h < kPlanetHeaderLines; ++h) {
            if (h == kLabelLine)
                in.Next();  // read and dropped
            else
                header[h] = in.Numbers<1>()[0];
        }
        const int segments = header[kSegmentCountLine];
        const int altitude = header[kSaucerAltitudeLine];
        const int objects = header[kPlaceCountLine];
        const int seeds = header[kSeedCountLine];
        out.PlanetDirectory[p] = {segments - 1, altitude, objects - 1, seeds - 1, s, o, f};
        for (int k = 0; k < segments; ++k) {
            auto v = in.Numbers<kSegmentFields>();
            StoreRow(out.TerrainSegments, s + k) = Segment{v[0], v[1], v[2], v[3]};
        }
        for (int k = 0; k < objects; ++k) {
            auto v = in.Numbers<kPlaceFields>();
            StoreRow(out.PlanetObjects, o + k) = ObjectPlace{v[0], v[1], v[2]};
        }
        for (int k = 0; k < seeds; ++k) {
            auto v = in.Numbers<kSeedFields>();
            StoreRow(out.FillSeeds, f + k) = Seed{v[0], v[1]};
        }
        s += segments;
        o += objects;
        f += seeds;
    }
    for (int i = 1; i <= kInstructionLineCount; ++i) instructionLines[i] = std::string(in.Next());
}

}  // namespace

void ParsePlanetsAndTexts(const std::vector<uint8_t>& textPart, PlanetDefinitions& out,
                          InstructionTexts& instructionLines) {
    LineReader in(textPart, true);
    ParseLines(in, out, instructionLines);
}

bool ParsePlanetsAndTextsStart(const std::vector<uint8_t>& firstBytes, PlanetDefinitions& out,
                               InstructionTexts& instructionLines) {
    LineReader in(firstBytes, false);
    try {
        ParseLines(in, out, instructionLines);
    } catch (const MoreNeeded&) {
        return false;
    }
    return true;
}

void ReadFont(const std::filesystem::path& folder, FontBlock& font) {
    std::vector<uint8_t> block = ReadFileBytes(folder / kDataFileName, kFontOffset, kFontBlockSize);
    std::copy(block.begin(), block.end(), font.begin());
}

void ReadPlanetsAndTexts(const std::filesystem::path& folder, PlanetDefinitions& definitions,
                         InstructionTexts& instructionLines) {
    // Only as much of the file as the lines need: the first read holds a whole text part of
    // ordinary size, and each further one reads twice as much, until the parser has its lines
    // or the file has ended. What follows the last instruction line is never read.
    const auto path = folder / kDataFileName;
    for (uint64_t length = kTextPartFirstRead;; length *= 2) {
        const std::vector<uint8_t> text = ReadFileHead(path, kTextOffset, length);
        if (text.size() < length) {
            ParsePlanetsAndTexts(text, definitions, instructionLines);
            return;
        }
        if (ParsePlanetsAndTextsStart(text, definitions, instructionLines)) return;
    }
}

}  // namespace pelko
