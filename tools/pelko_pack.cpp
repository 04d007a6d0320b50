// The packer: builds the package files from the readable sources in data/.
//
//   pelko-pack <data folder> <package folder>
//
// writes PELKO100.DAT (scanner image, font block, planets and instruction lines with CR LF
// line ends), KBDSCAN.COM (a copy of the scanner image), README.DOX and ORDRFORM.DOX (with
// CR LF line ends). The data file's layout is the game's own (src/shell/data_layout.h). A
// source that would break it is refused with a message naming the file and the line; nothing
// is written then.
#include <algorithm>
#include <array>
#include <cctype>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "shell/data_layout.h"

namespace fs = std::filesystem;
using namespace pelko;

namespace {

constexpr size_t kDisplayLineWidth = 78;  // characters of 8 pixels in the 640-pixel window
// Caps how many '|'-separated parts one instruction line may hold; PackInstructions checks the
// count after splitting.
constexpr int kDisplayLinesPerText = 8;

// Source errors are thrown as this type and caught in main. Every source is read and checked
// before Pack writes its first file, so a refused source leaves the package folder untouched.
struct Refusal : std::runtime_error {
    using std::runtime_error::runtime_error;
};

[[noreturn]] void Refuse(const fs::path& file, int line, const std::string& what) {
    std::ostringstream m;
    m << file.string();
    if (line > 0) m << ":" << line;
    m << ": " << what;
    throw Refusal(m.str());
}

// Opened in binary mode so a CR before each LF stays visible and is stripped, which makes LF and
// CR LF sources read the same. A last line without a newline is still returned. Line numbers in
// messages are index + 1.
std::vector<std::string> ReadLines(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) Refuse(file, 0, "cannot be read");
    std::vector<std::string> lines;
    std::string l;
    while (std::getline(in, l)) {
        if (!l.empty() && l.back() == '\r') l.pop_back();
        lines.push_back(l);
    }
    return lines;
}

// Strips only spaces and tabs; a line of nothing else gives "". Example: "  ab \t" gives "ab".
std::string Trim(const std::string& s) {
    size_t a = s.find_first_not_of(" \t");
    if (a == std::string::npos) return "";
    size_t b = s.find_last_not_of(" \t");
    return s.substr(a, b - a + 1);
}

// Drops a comment that starts with '#' and the blanks around what is left.
std::string Content(const std::string& line) { return Trim(line.substr(0, line.find('#'))); }

// Splits on any whitespace and drops empty pieces, so repeated blanks between words do not matter.
std::vector<std::string> Words(const std::string& s) {
    std::istringstream in(s);
    std::vector<std::string> w;
    for (std::string t; in >> t;) w.push_back(t);
    return w;
}

// The whole string must be consumed, so "12x" is refused even though stol would read 12. An empty
// or out-of-range string makes stol throw, and that becomes the same refusal. Base 16 is used for
// the scanner's hex bytes.
long ParseInt(const std::string& s, const fs::path& file, int line, int base = 10) {
    size_t used = 0;
    long v = 0;
    try {
        v = std::stol(s, &used, base);
    } catch (const std::exception&) {
        Refuse(file, line, "'" + s + "' is not a number");
    }
    if (used != s.size()) Refuse(file, line, "'" + s + "' is not a number");
    return v;
}

// "x,y" or "x,y,kind": exactly `count` integers separated by commas.
std::vector<int> ParseTuple(const std::string& s, size_t count, const fs::path& file, int line) {
    // Splits at each comma and parses every piece. "10,20" gives {10, 20}; "10,,20" or a trailing
    // comma leaves an empty piece, which is refused as not a number.
    std::vector<int> v;
    std::string rest = s;
    for (;;) {
        size_t c = rest.find(',');
        v.push_back(static_cast<int>(ParseInt(rest.substr(0, c), file, line)));
        if (c == std::string::npos) break;
        rest = rest.substr(c + 1);
    }
    if (v.size() != count)
        Refuse(file, line, "'" + s + "' should hold " + std::to_string(count) + " numbers separated by commas");
    return v;
}

// Both bounds are inclusive, so 0..1279 allows 1280 values.
void CheckRange(int v, int lo, int hi, const char* what, const fs::path& file, int line) {
    if (v < lo || v > hi)
        Refuse(
            file, line,
            std::string(what) + " " + std::to_string(v) + " outside " + std::to_string(lo) + ".." + std::to_string(hi));
}

// The scanner image: lines of "hex" bytes and "text" strings, padded with zeros to 400 bytes.
std::vector<uint8_t> PackScanner(const fs::path& file) {
    // Lines beginning with '#' are skipped. A '#' later on a hex line starts a comment, but on a
    // text line it is kept, because text lines are not passed through Content. The size is checked
    // after each line, so the refusal names the line that crosses the limit. Short images are then
    // padded with zeros to exactly kScannerImageSize.
    std::vector<uint8_t> image;
    auto lines = ReadLines(file);
    for (size_t i = 0; i < lines.size(); ++i) {
        const int ln = static_cast<int>(i) + 1;
        const std::string& raw = lines[i];
        std::string t = Trim(raw);
        if (t.empty() || t[0] == '#') continue;
        if (t.rfind("hex ", 0) == 0) {
            for (const std::string& w : Words(Content(t.substr(4)))) {
                if (w.size() != 2) Refuse(file, ln, "'" + w + "' is not a two-digit hex byte");
                image.push_back(static_cast<uint8_t>(ParseInt(w, file, ln, 16)));
            }
        } else if (t.rfind("text ", 0) == 0) {
            // A quoted string, its bytes as written.
            size_t a = t.find('"'), b = t.rfind('"');
            // The string runs from the first quote to the last, so quotes inside it are kept as
            // bytes.
            if (a == std::string::npos || b == a) Refuse(file, ln, "text needs a quoted string");
            for (char c : t.substr(a + 1, b - a - 1)) image.push_back(static_cast<uint8_t>(c));
        } else if (t.rfind("crlf", 0) == 0) {
            image.push_back('\r');
            image.push_back('\n');
        } else {
            Refuse(file, ln, "expected 'hex', 'text' or 'crlf'");
        }
        if (image.size() > kScannerImageSize) Refuse(file, ln, "the scanner image grows past 400 bytes");
    }
    image.resize(kScannerImageSize, 0);
    return image;
}

// The font: blocks of "char <code>" followed by 14 rows of 8 cells, '#' ink and '.' blank.
std::vector<uint8_t> PackFont(const fs::path& file) {
    // The block starts zeroed, so every code with no "char" entry stays a blank glyph. Comments
    // here begin with ';' because '#' marks ink in the rows. seen refuses a code drawn twice.
    std::vector<uint8_t> block(kFontBlockSize, 0);
    std::array<bool, 256> seen{};
    auto lines = ReadLines(file);
    size_t i = 0;
    while (i < lines.size()) {
        const int ln = static_cast<int>(i) + 1;
        std::string t = Trim(lines[i]);
        ++i;
        if (t.empty() || t[0] == ';') continue;
        auto w = Words(t);
        if (w.size() < 2 || w[0] != "char") Refuse(file, ln, "expected 'char <code>'");
        const int code = static_cast<int>(ParseInt(w[1], file, ln));
        CheckRange(code, 0, 255, "character code", file, ln);
        if (seen[code]) Refuse(file, ln, "character " + std::to_string(code) + " is drawn twice");
        seen[code] = true;
        // Row lines are read untrimmed at the front, so leading blanks fail the 8-cell check; only
        // trailing blanks are dropped. i advances with r, so the loop consumes the glyph's rows
        // and the outer loop resumes after them.
        for (int r = 0; r < kGlyphRows; ++r, ++i) {
            if (i >= lines.size()) Refuse(file, static_cast<int>(i), "glyph ends before its 14 rows");
            std::string row = lines[i];
            while (!row.empty() && (row.back() == ' ' || row.back() == '\t')) row.pop_back();
            if (row.size() != 8 || row.find_first_not_of(".#") != std::string::npos)
                Refuse(file, static_cast<int>(i) + 1, "a glyph row is 8 cells of '.' or '#'");
            uint8_t bits = 0;
            for (int k = 0; k < 8; ++k)
                if (row[k] == '#') bits |= static_cast<uint8_t>(0x80 >> k);
            // Each character owns kGlyphRows consecutive bytes, so character 65's rows start at 65
            // * kGlyphRows.
            block[code * kGlyphRows + r] = bits;
            if (code == ' ' && bits) Refuse(file, static_cast<int>(i) + 1, "the space glyph must stay blank");
        }
    }
    return block;
}

// A chain adds segments of four numbers (x1, y1, x2, y2), a place adds three (x, y, kind) and a
// seed adds two (x, y).
struct Planet {
    std::string label;
    int saucerAltitude = 0;
    std::vector<std::array<int, kSegmentFields>> segments;
    std::vector<std::array<int, kPlaceFields>> places;
    std::vector<std::array<int, kSeedFields>> seeds;
};

// One planet: "label", "saucers", "chain" (a polyline; lines that start with a number continue
// it), "place x,y,kind", "places x,y,kind count step" (a row of places) and "seed x,y".
Planet PackPlanet(const fs::path& file) {
    // last holds the previous chain point, and inChain says whether it is valid. The label and
    // saucers lines are required; if either appears twice, the later one wins.
    Planet p;
    bool haveLabel = false, haveSaucers = false, inChain = false;
    std::array<int, 2> last{};
    auto lines = ReadLines(file);
    for (size_t i = 0; i < lines.size(); ++i) {
        const int ln = static_cast<int>(i) + 1;
        std::string t = Content(lines[i]);
        if (t.empty()) continue;
        auto w = Words(t);
        // Each point after the first in a chain adds a segment from the one before. "chain 0,300
        // 100,300" followed by "200,310" gives (0,300,100,300) and (100,300,200,310).
        auto addPoints = [&](size_t from) {
            for (size_t k = from; k < w.size(); ++k) {
                auto v = ParseTuple(w[k], 2, file, ln);
                CheckRange(v[0], 0, 1279, "x", file, ln);
                CheckRange(v[1], 0, 349, "y", file, ln);
                if (inChain) p.segments.push_back({last[0], last[1], v[0], v[1]});
                last = {v[0], v[1]};
                inChain = true;
            }
        };
        const std::string& key = w[0];
        if (key == "label") {
            // Taken from the raw line, not from Content, so a '#' inside the label is kept;
            // substr(5) drops the word "label".
            p.label = Trim(Trim(lines[i]).substr(5));
            if (p.label.find_first_of("\r\n") != std::string::npos) Refuse(file, ln, "label must be one line");
            haveLabel = true;
        } else if (key == "saucers") {
            if (w.size() != 2) Refuse(file, ln, "saucers takes one number: the lowest row, or 0 for none");
            p.saucerAltitude = static_cast<int>(ParseInt(w[1], file, ln));
            CheckRange(p.saucerAltitude, 0, 349, "saucer altitude", file, ln);
            haveSaucers = true;
        } else if (key == "chain") {
            // Resets the chain so that the new chain's first point does not join the previous
            // chain's last point.
            inChain = false;
            addPoints(1);
            // Checked after addPoints: a bare "chain" adds nothing and is then refused.
            if (w.size() < 2) Refuse(file, ln, "a chain starts with a point");
        } else if (std::isdigit(static_cast<unsigned char>(key[0]))) {
            if (!inChain) Refuse(file, ln, "points outside a chain");
            addPoints(0);
        } else if (key == "place") {
            if (w.size() != 2) Refuse(file, ln, "place takes x,y,kind");
            auto v = ParseTuple(w[1], 3, file, ln);
            CheckRange(v[0], 0, 1279, "x", file, ln);
            CheckRange(v[1], 0, 349, "y", file, ln);
            CheckRange(v[2], 0, 9, "kind", file, ln);
            p.places.push_back({v[0], v[1], v[2]});
            // Checked after each place, so the refusal names the line that crosses the limit.
            if (p.places.size() > kPlacesPerPlanet) Refuse(file, ln, "more than 51 places on one planet");
        } else if (key == "places") {
            // A row of places: the first at x, the others `step` columns apart.
            if (w.size() != 4) Refuse(file, ln, "places takes x,y,kind count step");
            auto v = ParseTuple(w[1], 3, file, ln);
            const int count = static_cast<int>(ParseInt(w[2], file, ln));
            const int step = static_cast<int>(ParseInt(w[3], file, ln));
            // Example: "places 100,200,3 4 20" gives x = 100, 120, 140 and 160, all at y 200 with
            // kind 3. A negative step runs leftwards; every x is range-checked.
            CheckRange(count, 1, kPlacesPerPlanet, "count", file, ln);
            for (int k = 0; k < count; ++k) {
                const int x = v[0] + k * step;
                CheckRange(x, 0, 1279, "x", file, ln);
                CheckRange(v[1], 0, 349, "y", file, ln);
                CheckRange(v[2], 0, 9, "kind", file, ln);
                p.places.push_back({x, v[1], v[2]});
            }
            if (p.places.size() > kPlacesPerPlanet) Refuse(file, ln, "more than 51 places on one planet");
        } else if (key == "seed") {
            if (w.size() != 2) Refuse(file, ln, "seed takes x,y");
            auto v = ParseTuple(w[1], 2, file, ln);
            CheckRange(v[0], 0, 1279, "x", file, ln);
            CheckRange(v[1], 0, 349, "y", file, ln);
            p.seeds.push_back({v[0], v[1]});
        } else {
            Refuse(file, ln, "unknown word '" + key + "'");
        }
    }
    // These are whole-file problems, so they are reported without a line number.
    if (!haveLabel) Refuse(file, 0, "no label line");
    if (!haveSaucers) Refuse(file, 0, "no saucers line");
    if (p.segments.empty()) Refuse(file, 0, "no terrain");
    return p;
}

// The instruction lines: every line that is neither blank nor a comment, exactly fifteen.
std::vector<std::string> PackInstructions(const fs::path& file) {
    // A line is a comment only when '#' is its first character. Kept lines are stored untrimmed,
    // with leading blanks intact.
    std::vector<std::string> out;
    auto lines = ReadLines(file);
    for (size_t i = 0; i < lines.size(); ++i) {
        const int ln = static_cast<int>(i) + 1;
        const std::string& l = lines[i];
        if (Trim(l).empty() || l[0] == '#') continue;
        // A byte above 126 is refused whether char is signed (then it reads below 32) or unsigned.
        for (char c : l)
            if (c < 32 || c > 126) Refuse(file, ln, "only printable characters");
        size_t parts = 0;
        std::string rest = l;
        // Splits at each '|' and checks every part against the width. "ab|cd" counts 2 parts; a
        // line with no '|' counts 1.
        for (;;) {
            size_t bar = rest.find('|');
            if (rest.substr(0, bar).size() > kDisplayLineWidth)
                Refuse(file, ln, "a display line is longer than 78 characters: '" + rest.substr(0, bar) + "'");
            ++parts;
            if (bar == std::string::npos) break;
            rest = rest.substr(bar + 1);
        }
        if (parts > kDisplayLinesPerText) Refuse(file, ln, "more than eight display lines");
        // rest now holds the last part. It may be empty or at least three characters long.
        if (rest.size() > 0 && rest.size() <= 2)
            Refuse(file, ln, "one or two characters after the last '|' are never shown");
        out.push_back(l);
    }
    if (out.size() != kInstructionLineCount)
        Refuse(file, 0, "holds " + std::to_string(out.size()) + " instruction lines, not 15");
    return out;
}

// Every line gets CR LF, the last one included.
std::vector<uint8_t> WithCrLf(const std::vector<std::string>& lines) {
    std::vector<uint8_t> out;
    for (const std::string& l : lines) {
        out.insert(out.end(), l.begin(), l.end());
        out.push_back('\r');
        out.push_back('\n');
    }
    return out;
}

// A row of the text part: its numbers separated by commas.
template <size_t N>
std::string NumberLine(const std::array<int, N>& row) {
    std::string line;
    for (size_t i = 0; i < N; ++i) line += (i ? "," : "") + std::to_string(row[i]);
    return line;
}

// Failure is reported as a Refusal naming the output file, so main prints it like a source error.
void Write(const fs::path& file, const std::vector<uint8_t>& bytes) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (!out) throw Refusal(file.string() + ": cannot be written");
}

// All sources are parsed and checked before create_directories or any Write runs.
int Pack(const fs::path& data, const fs::path& package) {
    std::vector<uint8_t> scanner = PackScanner(data / "kbdscan.txt");
    std::vector<uint8_t> font = PackFont(data / "font.txt");

    std::vector<fs::path> planetFiles;
    // directory_iterator gives no fixed order, so the files are sorted by path, and planets are
    // packed in file-name order. Only .txt files count.
    for (const auto& e : fs::directory_iterator(data / "planets"))
        if (e.path().extension() == ".txt") planetFiles.push_back(e.path());
    std::sort(planetFiles.begin(), planetFiles.end());
    if (planetFiles.size() != kPlanetCount)
        Refuse(data / "planets", 0, "holds " + std::to_string(planetFiles.size()) + " planets, not 16");

    std::vector<std::string> text;
    size_t segments = 0, places = 0, seeds = 0;
    for (const fs::path& f : planetFiles) {
        Planet p = PackPlanet(f);
        segments += p.segments.size();
        places += p.places.size();
        seeds += p.seeds.size();
        // The totals run across all planets and are checked after each one, so the refusal names
        // the planet file that crosses a limit.
        if (segments > kSegmentCapacity) Refuse(f, 0, "the planets together have more than 631 segments");
        if (places > kObjectCapacity) Refuse(f, 0, "the planets together have more than 421 places");
        if (seeds > kSeedCapacity) Refuse(f, 0, "the planets together have more than 41 seeds");
        // The header line positions come from the layout constants, not from the order of these
        // assignments.
        std::array<std::string, kPlanetHeaderLines> header;
        header[kLabelLine] = p.label;
        header[kSegmentCountLine] = std::to_string(p.segments.size());
        header[kSaucerAltitudeLine] = std::to_string(p.saucerAltitude);
        header[kPlaceCountLine] = std::to_string(p.places.size());
        header[kSeedCountLine] = std::to_string(p.seeds.size());
        // Each planet is laid out as its header, then its segments, places and seeds, in source
        // order.
        text.insert(text.end(), header.begin(), header.end());
        for (auto& s : p.segments) text.push_back(NumberLine(s));
        for (auto& o : p.places) text.push_back(NumberLine(o));
        for (auto& s : p.seeds) text.push_back(NumberLine(s));
    }
    // The instruction lines follow the last planet.
    for (const std::string& l : PackInstructions(data / "instructions.txt")) text.push_back(l);

    // The file starts as kTextOffset zero bytes: the scanner image goes at 0, the font at
    // kFontOffset, and the text is appended after that.
    std::vector<uint8_t> dat(kTextOffset, 0);
    std::copy(scanner.begin(), scanner.end(), dat.begin());
    std::copy(font.begin(), font.end(), dat.begin() + kFontOffset);
    std::vector<uint8_t> textPart = WithCrLf(text);
    dat.insert(dat.end(), textPart.begin(), textPart.end());

    // README.DOX and ORDRFORM.DOX are rewritten line by line with CR LF, whatever line ends the
    // sources use.
    std::vector<uint8_t> readme = WithCrLf(ReadLines(data / "README.DOX"));
    std::vector<uint8_t> orderForm = WithCrLf(ReadLines(data / "ORDRFORM.DOX"));

    // If this throws a filesystem error, main's std::exception handler reports it.
    fs::create_directories(package);
    Write(package / kDataFileName, dat);
    Write(package / "KBDSCAN.COM", scanner);
    Write(package / "README.DOX", readme);
    Write(package / "ORDRFORM.DOX", orderForm);
    return 0;
}

}  // namespace

// Exit codes: 2 for bad usage, 1 for any refusal or other error, 0 when Pack finishes.
int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: pelko-pack <data folder> <package folder>\n";
        return 2;
    }
    try {
        return Pack(argv[1], argv[2]);
    } catch (const Refusal& r) {
        std::cerr << "pelko-pack: " << r.what() << "\n";
    } catch (const std::exception& e) {
        std::cerr << "pelko-pack: " << e.what() << "\n";
    }
    return 1;
}
