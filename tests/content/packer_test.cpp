// The packer: the package files it builds from data/, and the faulty sources it refuses
// with a message naming the file and the line.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <unistd.h>

#include "shell/data_file.h"

namespace pelko {
namespace {

namespace fs = std::filesystem;

// Reads the whole file in binary mode, so CR LF pairs reach the checks unchanged; a file that
// cannot be opened gives an empty string.
std::string ReadText(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Counts line feeds only, so a last line without one is not counted; for a source ending in a line
// feed this is its line count, and the first appended line is line count + 1.
int LineCount(const fs::path& p) {
    std::string t = ReadText(p);
    return static_cast<int>(std::count(t.begin(), t.end(), '\n'));
}

// The temporary stream opens in append mode and is flushed and closed at the end of the statement,
// before the packer runs.
void Append(const fs::path& p, const std::string& text) { std::ofstream(p, std::ios::app) << text; }

// A copy of the real sources in a fresh folder, packed into its own package folder.
struct PackRun {
    // The process id in the folder name keeps test processes running at the same time apart; the
    // constructor removes any folder left under the same name.
    fs::path root = fs::temp_directory_path() / ("pelko-pack-test-" + std::to_string(::getpid()));
    fs::path data = root / "data", package = root / "package";
    PackRun() {
        fs::remove_all(root);
        fs::create_directories(root);
        fs::copy(fs::path(PELKO_SOURCE_DIR) / "data", data, fs::copy_options::recursive);
    }
    ~PackRun() { fs::remove_all(root); }
    // The packer's exit status; its message in `message`.
    int Pack(std::string& message) const {
        const fs::path out = root / "message.txt";
        // Only standard error is redirected into message.txt, so the message checks see what the
        // packer writes there and nothing from standard output.
        const std::string cmd = std::string("\"") + PELKO_PACK + "\" \"" + data.string() + "\" \"" + package.string() +
                                "\" 2> \"" + out.string() + "\"";
        // The status from std::system is compared only with zero, so its platform-specific
        // encoding does not matter.
        const int status = std::system(cmd.c_str());
        message = ReadText(out);
        return status;
    }
};

TEST(Packer, BuildsThePackageFilesFromTheSources) {
    PackRun run;
    std::string message;
    ASSERT_EQ(run.Pack(message), 0) << message;
    const std::string dat = ReadText(run.package / "PELKO100.DAT");
    ASSERT_GT(dat.size(), static_cast<size_t>(kTextOffset));
    // The scanner program is the first kScannerImageSize bytes of the data file, written out again
    // as its own file.
    EXPECT_EQ(ReadText(run.package / "KBDSCAN.COM"), dat.substr(0, kScannerImageSize));
    // The same bytes as the package the build made.
    EXPECT_EQ(dat, ReadText(fs::path(PELKO_PACKAGE_DIR) / "PELKO100.DAT"));
    // Text files: every line ends with CR LF.
    for (const char* name : {"README.DOX", "ORDRFORM.DOX"}) {
        const std::string t = ReadText(run.package / name);
        ASSERT_FALSE(t.empty()) << name;
        size_t bare = 0;
        // A line feed counts as bare when it is at index 0 or not right after a carriage return.
        for (size_t i = 0; i < t.size(); ++i) bare += t[i] == '\n' && (i == 0 || t[i - 1] != '\r');
        EXPECT_EQ(bare, 0u) << name << " has bare line feeds";
    }
    const std::string text = dat.substr(kTextOffset);
    // 11 characters: the nine letters and CR LF.
    EXPECT_EQ(text.substr(0, 11), "GREENSTEP\r\n");
    EXPECT_EQ(text.substr(text.size() - 2), "\r\n");
}

TEST(Packer, RefusesSourcesThatBreakTheLayout) {
    struct Case {
        const char* file;
        std::string appended;
        int lineOffset;  // the refused line, counted from the file's old end; 0: no line
        const char* message;
    } cases[] = {
        // clang-format off
        {"planets/03.txt", "chain 10,100 1280,100\n", 1, "x 1280 outside 0..1279"},
        {"planets/03.txt", "place 10,350,0\n", 1, "y 350 outside 0..349"},
        {"planets/05.txt", "places 10,60,1 30 5\n", 1, "more than 51 places on one planet"},
        {"planets/16.txt", "chain 0,100 " + [] {
             std::string s;
             // With the start point 0,100, this chain has 321 points and so 320 segments, added to
             // those the planet already has.
             for (int k = 0; k < 320; ++k) s += std::to_string(k) + ",100 ";
             return s + "\n";
         }(), 0, "more than 631 segments"},
        {"planets/16.txt", std::string(30, '\0'), 0, "more than 41 seeds"},
        {"planets/02.txt", "sausers 3\n", 1, "unknown word 'sausers'"},
        {"planets/07.txt", "seed 10,20,30\n", 1, "should hold 2 numbers"},
        {"font.txt", "char 200\n.#.#.#.#.\n", 2, "a glyph row is 8 cells"},
        {"font.txt", "char 65\n", 1, "character 65 is drawn twice"},
        {"kbdscan.txt", "text \"" + std::string(300, 'x') + "\"\n", 1, "grows past 400 bytes"},
        {"instructions.txt", std::string(79, 'A') + "\n", 1, "longer than 78 characters"},
        {"instructions.txt", "One more line\n", 0, "holds 16 instruction lines, not 15"},
        // clang-format on
    };
    for (const Case& c : cases) {
        PackRun run;
        const fs::path file = run.data / c.file;
        // Taken before appending, so with a 40-line font.txt and lineOffset 2 the expected
        // location is "font.txt:42:".
        const int oldLines = LineCount(file);
        std::string appended = c.appended;
        // Each "seed 5,345" line is one more seed; together they push the planet past the limit,
        // with no single line blamed.
        if (appended == std::string(30, '\0')) {
            appended.clear();
            for (int k = 0; k < 30; ++k) appended += "seed 5,345\n";
        }
        Append(file, appended);
        std::string message;
        EXPECT_NE(run.Pack(message), 0) << c.message;
        EXPECT_NE(message.find(c.message), std::string::npos) << message;
        EXPECT_NE(message.find(file.string()), std::string::npos) << message;
        if (c.lineOffset > 0) {
            const std::string where = file.string() + ":" + std::to_string(oldLines + c.lineOffset) + ":";
            EXPECT_NE(message.find(where), std::string::npos) << message << " lacks " << where;
        }
        // A refused source must leave no data file in the package folder.
        EXPECT_FALSE(fs::exists(run.package / "PELKO100.DAT")) << c.message;
    }
}

}  // namespace
}  // namespace pelko
