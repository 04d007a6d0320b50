// The start-up as a player sees it, replayed through pelko-run on a copy of the built package:
// the *.replay files of this folder that carry "#? " lines are also checked against window
// snapshots taken at the retraces those lines name:
//   #? text R X Y C "TEXT"      at retrace R the window shows TEXT at (X, Y) in colour C on black
//   #? no-text R X Y C "TEXT"   at retrace R it does not
//   #? instruction R N Y        at retrace R the window shows the first display line of the
//                               package's instruction line N at row Y, centred, in colour 15
// (The "#! " lines, read by the replay runner beside this file, give the seed, the retrace
// limit and the text lines and score file the run must end with.)
#include <gtest/gtest.h>
#include <png.h>

#include <sys/wait.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include "shell/data_file.h"
#include "tests/support/package_folder.h"

namespace pelko {
namespace {

namespace fs = std::filesystem;

struct TextCheck {
    bool shown = true;
    int instruction = 0;  // the instruction line whose first display line is the text
    long retrace = 0;
    int x = 0, y = 0, colour = 0;
    std::string text;
    std::string source;  // the line of the replay file, for messages
};

struct StartUpReplay {
    std::string path;
    long seed = 0, maxRetraces = 100000;
    std::vector<TextCheck> checks;
};

StartUpReplay ReadStartUpReplay(const fs::path& path) {
    StartUpReplay r;
    r.path = path.string();
    std::ifstream in(path);
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        std::istringstream words(line.size() > 3 ? line.substr(3) : "");
        std::string key;
        words >> key;
        if (line.rfind("#! ", 0) == 0) {
            if (key == "seed") words >> r.seed;
            if (key == "max-retraces") words >> r.maxRetraces;
        } else if (line.rfind("#? ", 0) == 0) {
            TextCheck c;
            c.source = line;
            if (key == "instruction") {
                words >> c.retrace >> c.instruction >> c.y;
                c.colour = 15;
            } else {
                c.shown = key == "text";
                if (!c.shown && key != "no-text") ADD_FAILURE() << path << ": unknown check '" << key << "'";
                words >> c.retrace >> c.x >> c.y >> c.colour;
                words.get();  // the blank before the text
                std::getline(words, c.text);
                if (c.text.size() < 2 || c.text.front() != '"' || c.text.back() != '"')
                    ADD_FAILURE() << path << ": the text of a check belongs in double quotes";
                else
                    c.text = c.text.substr(1, c.text.size() - 2);
            }
            if (!words) ADD_FAILURE() << path << ": malformed check '" << line << "'";
            r.checks.push_back(c);
        }
    }
    return r;
}

// The colour indexes of an 8-bit indexed PNG written by pelko-run.
bool ReadIndexedPng(const std::string& path, int& width, int& height, std::vector<uint8_t>& pixels) {
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return false;
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!png || !info || setjmp(png_jmpbuf(png))) {
        png_destroy_read_struct(&png, &info, nullptr);
        std::fclose(f);
        return false;
    }
    png_init_io(png, f);
    png_read_info(png, info);
    width = static_cast<int>(png_get_image_width(png, info));
    height = static_cast<int>(png_get_image_height(png, info));
    const bool indexed = png_get_color_type(png, info) == PNG_COLOR_TYPE_PALETTE && png_get_bit_depth(png, info) == 8;
    if (indexed) {
        pixels.assign(static_cast<size_t>(width) * height, 0);
        for (int y = 0; y < height; ++y) png_read_row(png, pixels.data() + static_cast<size_t>(y) * width, nullptr);
    }
    png_destroy_read_struct(&png, &info, nullptr);
    std::fclose(f);
    return indexed;
}

// Where the window differs from TEXT drawn with the package's font at (x, y) in colour c on black.
std::string TextMismatch(const std::vector<uint8_t>& window, const std::vector<uint8_t>& font, const TextCheck& c) {
    for (size_t i = 0; i < c.text.size(); ++i) {
        const unsigned char ch = static_cast<unsigned char>(c.text[i]);
        for (int r = 0; r < 14; ++r)
            for (int k = 0; k < 8; ++k) {
                const int x = c.x + 8 * static_cast<int>(i) + k, y = c.y + r;
                if (x < 0 || x >= 640 || y < 0 || y >= 350) return "outside the window";
                const int want = (font[ch * 14 + r] & (0x80 >> k)) ? c.colour : 0;
                const int got = window[static_cast<size_t>(y) * 640 + x];
                if (got != want)
                    return "pixel (" + std::to_string(x) + ", " + std::to_string(y) + ") is " + std::to_string(got) +
                           ", not " + std::to_string(want);
            }
    }
    return "";
}

void RunStartUpReplay(const StartUpReplay& r) {
    SCOPED_TRACE(r.path);
    test::PackageFolder folder;
    folder.CopyBuiltPackage();
    fs::remove(folder / "PELKO100.SCR");
    const std::vector<uint8_t> dat = folder.Read("PELKO100.DAT");
    ASSERT_GE(dat.size(), static_cast<size_t>(kTextOffset));
    const std::vector<uint8_t> font(dat.begin() + kFontOffset, dat.begin() + kTextOffset);
    PlanetDefinitions definitions;
    std::array<std::string, 16> instructions;
    ParsePlanetsAndTexts(std::vector<uint8_t>(dat.begin() + kTextOffset, dat.end()), definitions, instructions);

    std::set<long> retraces;
    for (const TextCheck& c : r.checks) retraces.insert(c.retrace);
    std::string snaps;
    for (long at : retraces)
        snaps += " --snap " + std::to_string(at) + ":'" + (folder / ("snap" + std::to_string(at) + ".png")).string() + "'";
    const std::string command = std::string("'") + PELKO_RUN + "' --dir '" + folder.path().string() + "' --seed " +
                                std::to_string(r.seed) + " --max-retraces " + std::to_string(r.maxRetraces) +
                                " --input '" + r.path + "'" + snaps + " >/dev/null 2>&1";
    const int status = std::system(command.c_str());
    ASSERT_TRUE(WIFEXITED(status));

    std::map<long, std::vector<uint8_t>> windows;
    for (long at : retraces) {
        int w = 0, h = 0;
        std::vector<uint8_t> pixels;
        ASSERT_TRUE(ReadIndexedPng((folder / ("snap" + std::to_string(at) + ".png")).string(), w, h, pixels))
            << "no snapshot at retrace " << at;
        ASSERT_EQ(w, 640);
        ASSERT_EQ(h, 350);
        windows[at] = std::move(pixels);
    }
    for (TextCheck c : r.checks) {
        if (c.instruction > 0) {
            // Centred on the window at column 0 of the plane, as the tour shows it.
            const std::string& full = instructions[c.instruction];
            c.text = full.substr(0, full.find('|'));
            c.x = 320 - 4 * static_cast<int>(c.text.size());
        }
        const std::string mismatch = TextMismatch(windows[c.retrace], font, c);
        if (c.shown)
            EXPECT_EQ(mismatch, "") << c.source;
        else
            EXPECT_NE(mismatch, "") << c.source;
    }
}

std::vector<std::string> StartUpReplayFiles() {
    std::vector<std::string> files;
    for (const auto& entry : fs::directory_iterator(fs::path(PELKO_SOURCE_DIR) / "tests" / "replays")) {
        if (entry.path().extension() != ".replay") continue;
        std::ifstream in(entry.path());
        std::string line;
        bool checked = false;
        while (std::getline(in, line)) checked = checked || line.rfind("#? ", 0) == 0;
        if (checked) files.push_back(entry.path().string());
    }
    std::sort(files.begin(), files.end());
    return files;
}

struct StartUpReplays : ::testing::TestWithParam<std::string> {};

TEST_P(StartUpReplays, ShowsWhatItShould) { RunStartUpReplay(ReadStartUpReplay(GetParam())); }

GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(StartUpReplays);
INSTANTIATE_TEST_SUITE_P(Recorded, StartUpReplays, ::testing::ValuesIn(StartUpReplayFiles()),
                         [](const ::testing::TestParamInfo<std::string>& test) {
                             std::string name = fs::path(test.param).stem().string();
                             for (char& c : name)
                                 if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                             return name;
                         });

}  // namespace
}  // namespace pelko
