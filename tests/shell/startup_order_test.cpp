// The whole start-up, in order, on a copy of the built package: what each retrace shows, which
// handler is active, and where in the order each kind of failure stops the program.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/headless/headless_platform.h"
#include "program/game.h"
#include "program/program.h"
#include "tests/support/game_reports.h"
#include "tests/support/package_folder.h"

namespace pelko {
namespace {

// True when the plane holds `text` drawn at (x, y) in colour fg on black with the installed font.
bool TextShown(const Display& d, const std::string& text, int x, int y, int fg) {
    if (!d.font) return false;
    for (size_t i = 0; i < text.size(); ++i) {
        const unsigned char ch = static_cast<unsigned char>(text[i]);
        for (int r = 0; r < d.glyphHeight; ++r)
            for (int k = 0; k < 8; ++k) {
                const int want = (d.font[ch * d.glyphHeight + r] & (0x80 >> k)) ? fg : 0;
                if (ReadPixel(d, x + 8 * static_cast<int>(i) + k, y + r) != want) return false;
            }
    }
    return true;
}

// The headless machine, noting at every retrace and every printed line what the game shows.
class TracingPlatform : public HeadlessPlatform {
public:
    using HeadlessPlatform::HeadlessPlatform;

    struct Moment {
        long retrace;
        ErrorHandler handler;
        int start;  // the display start column
        bool prompt, banner, titleText;
        int32_t score;
        int ships, system, nextExtraShip, fuel;
    };
    struct Printed {
        std::string line;
        long retrace;
        ErrorHandler handler;
        int videoMode;
    };

    void OnRetrace(RetraceKind kind) override {
        HeadlessPlatform::OnRetrace(kind);
        if (!game) return;
        const Display& d = game->display;
        const GameState& s = game->state;
        moments.push_back({retraces(), game->shell.activeHandler, d.frame.displayStart,
                           TextShown(d, "DO YOU WANT INSTRUCTIONS ?", 844, 330, 14),
                           TextShown(d, "GET READY !", 915, 20, 12),
                           TextShown(d, "A VECTOR GRAPHICS SIMULATION", 832, 200, 13), s.Score, s.Ships, s.System,
                           s.NextExtraShip, s.Fuel});
    }
    void PrintLine(const std::string& line) override {
        HeadlessPlatform::PrintLine(line);
        printed.push_back(
            {line, retraces(), game ? game->shell.activeHandler : ErrorHandler::FatalErrorReport, GetVideoMode()});
    }

    Game* game = nullptr;
    std::vector<Moment> moments;
    std::vector<Printed> printed;
};

// A copy of the built package; a build without the window has no executable, and the order of
// the start-up does not depend on it, so a stand-in takes its place there.
void PreparePackage(test::PackageFolder& folder) {
    folder.CopyBuiltPackage();
    std::filesystem::remove(folder / "PELKO100.SCR");
    if (!std::filesystem::exists(folder / "PELKO100.EXE")) folder.Write("PELKO100.EXE", test::CountingBytes(1000));
}

struct Outcome {
    int status = -1;
    bool ended = false;
};

Outcome RunTraced(TracingPlatform& p, const test::PackageFolder& folder) {
    Game g(p, folder.path());
    g.shell.expectedLengths = folder.Lengths();
    p.game = &g;
    Outcome o;
    try {
        o.status = RunEntry(g);
        o.ended = true;
    } catch (const RetraceLimitReached&) {
    }
    p.game = nullptr;
    return o;
}

TEST(StartUpOrder, AnsweringNoRunsTitlePromptZoomOutAndBannerInOrder) {
    test::PackageFolder folder;
    PreparePackage(folder);
    const long answerAt = 200;
    HeadlessOptions o;
    o.seed = 1;
    o.seeded = true;
    o.maxRetraces = answerAt + 230;
    o.script.emplace(answerAt, ScriptEvent{ScriptEvent::Type, 0, {{'n', 0}}});
    TracingPlatform p(o);
    RunTraced(p, folder);

    EXPECT_TRUE(p.printed.empty());
    const auto& m = p.moments;
    ASSERT_GE(m.size(), static_cast<size_t>(answerAt + 201));
    auto at = [&](long r) { return m[r - 1]; };
    // From the graphics set-up on, the fatal error report is the handler at every retrace.
    for (const auto& moment : m) ASSERT_EQ(moment.handler, ErrorHandler::FatalErrorReport) << moment.retrace;
    // Retrace 1: graphics set up, the window at column 640; 2..91: the logo spins in, no text yet.
    for (long r = 1; r <= answerAt + 200; ++r) ASSERT_EQ(at(r).start, 640) << r;
    for (long r = 1; r <= 91; ++r) ASSERT_FALSE(at(r).titleText || at(r).prompt) << r;
    // 92 up to the answer: the title texts and the prompt (everything in between takes no retrace).
    for (long r = 92; r <= answerAt; ++r) ASSERT_TRUE(at(r).titleText && at(r).prompt) << r;
    // The plane is cleared and the logo zooms out for 1 + 78 retraces; then 120 of "GET READY !".
    for (long r = answerAt + 1; r <= answerAt + 79; ++r) ASSERT_FALSE(at(r).prompt || at(r).banner) << r;
    for (long r = answerAt + 80; r <= answerAt + 199; ++r) ASSERT_TRUE(at(r).banner) << r;
    // The entry then moves the display start (one retrace) with the banner gone, and the game begins
    // with the program start values.
    const auto entry = at(answerAt + 200);
    EXPECT_FALSE(entry.banner);
    EXPECT_EQ(entry.score, 0);
    EXPECT_EQ(entry.ships, 3);
    EXPECT_EQ(entry.system, 0);
    EXPECT_EQ(entry.nextExtraShip, 1);
    EXPECT_EQ(entry.fuel, 2000);
}

TEST(StartUpOrder, AfterTheTourTheGameBeginsWithTheStartValuesAndTheWindowAtColumn640) {
    // The recorded walk through the tour that the replay beside it checks on screen.
    std::ifstream in(std::filesystem::path(PELKO_SOURCE_DIR) / "tests" / "replays" / "startup_tour.replay");
    std::stringstream text;
    text << in.rdbuf();
    HeadlessOptions o;
    o.seed = 7;
    o.seeded = true;
    o.maxRetraces = 1790;  // before the replay's quit key
    std::string error;
    ASSERT_TRUE(ParseInputScript(text.str(), o.script, error)) << error;
    test::PackageFolder folder;
    PreparePackage(folder);
    TracingPlatform p(o);
    RunTraced(p, folder);

    EXPECT_TRUE(p.printed.empty());
    const auto& m = p.moments;
    for (const auto& moment : m) ASSERT_EQ(moment.handler, ErrorHandler::FatalErrorReport) << moment.retrace;
    // The tour used up the fuel and moved the window away from column 640.
    const auto emptied = std::find_if(m.begin(), m.end(), [](const auto& x) { return x.fuel == 0; });
    ASSERT_NE(emptied, m.end());
    EXPECT_TRUE(std::any_of(m.begin(), m.end(), [](const auto& x) { return x.start == 1272; }));
    // After it, 120 retraces of the banner with the window at 640, then the entry's own retrace.
    const auto firstBanner = std::find_if(emptied, m.end(), [](const auto& x) { return x.banner; });
    ASSERT_NE(firstBanner, m.end());
    ASSERT_GE(m.end() - firstBanner, 121);
    for (auto it = firstBanner; it != firstBanner + 120; ++it) {
        ASSERT_TRUE(it->banner) << it->retrace;
        ASSERT_EQ(it->start, 640) << it->retrace;
    }
    const auto entry = firstBanner[120];
    EXPECT_FALSE(entry.banner);
    EXPECT_EQ(entry.start, 640);
    EXPECT_EQ(entry.score, 0);
    EXPECT_EQ(entry.ships, 3);
    EXPECT_EQ(entry.system, 0);
    EXPECT_EQ(entry.nextExtraShip, 1);
    EXPECT_EQ(entry.fuel, 2000);
}

TEST(StartUpOrder, EachFailureStopsTheStartUpAtItsPlaceWithItsHandler) {
    const std::vector<std::string>& missingFiles = test::kMissingFilesReport;
    const std::vector<std::string> opps9 = {" OPPS....MAJOR ERROR HERE...IT IS # 9 ",
                                            "I WOULD LIKE TO HERE ABOUT THIS ONE...PLEASE WRITE",
                                            "ME WITH THE DETAILS OF WHAT HAPPENED AND THE ERROR NUMBER.",
                                            "IT MIGHT BE WORTH A FREE UPDATE !",
                                            "",
                                            "                                 RJK",
                                            ""};
    struct Case {
        const char* what;
        void (*damage)(test::PackageFolder&);
        const char* firstLine;
        std::vector<std::string> lines;  // empty: only the first line is compared
        ErrorHandler handler;
        long retraces;  // retraces passed when the first line is printed
    } cases[] = {
        // clang-format off
        {"scanner file missing (the first check)",
         [](test::PackageFolder& f) { std::filesystem::remove(f / "KBDSCAN.COM"); },
         "!!WARNING!! 'KBDSCAN.COM' WAS MISSING OR CORRUPT...", {}, ErrorHandler::ScannerRecovery, 0},
        {"read-me missing (the second check)", [](test::PackageFolder& f) { std::filesystem::remove(f / "README.DOX"); },
         "SORRY...ONE OR MORE OF THE FOLLOWING FILES", missingFiles, ErrorHandler::FatalErrorReport, 0},
        {"data file without its whole font (read before the title)",
         [](test::PackageFolder& f) {
             auto dat = f.Read("PELKO100.DAT");
             dat.resize(kTextOffset - 1);
             f.Write("PELKO100.DAT", dat);
         },
         "SORRY...ONE OR MORE OF THE FOLLOWING FILES", missingFiles, ErrorHandler::FatalErrorReport, 1},
        {"data file's text cut short (read after the zoom-in)",
         [](test::PackageFolder& f) {
             auto dat = f.Read("PELKO100.DAT");
             dat.resize(kTextOffset + 20);
             f.Write("PELKO100.DAT", dat);
         },
         "SORRY...ONE OR MORE OF THE FOLLOWING FILES", missingFiles, ErrorHandler::FatalErrorReport, 91},
        {"more terrain segments than the table holds (code 9 after the zoom-in)",
         [](test::PackageFolder& f) {
             auto dat = f.Read("PELKO100.DAT");
             dat.resize(kTextOffset);
             std::string text = "FIRST\r\n700\r\n0\r\n0\r\n0\r\n";
             for (int i = 0; i < 700; ++i) text += "0,0,0,0\r\n";
             dat.insert(dat.end(), text.begin(), text.end());
             f.Write("PELKO100.DAT", dat);
         },
         opps9[0].c_str(), opps9, ErrorHandler::FatalErrorReport, 91},
        // clang-format on
    };
    for (const Case& c : cases) {
        test::PackageFolder folder;
        PreparePackage(folder);
        c.damage(folder);
        HeadlessOptions o;
        o.maxRetraces = 2000;
        TracingPlatform p(o);
        const Outcome out = RunTraced(p, folder);
        EXPECT_TRUE(out.ended) << c.what;
        EXPECT_EQ(out.status, 0) << c.what;
        ASSERT_FALSE(p.printed.empty()) << c.what;
        EXPECT_EQ(p.printed[0].line, c.firstLine) << c.what;
        if (!c.lines.empty()) {
            EXPECT_EQ(p.lines(), c.lines) << c.what;
        }
        EXPECT_EQ(p.printed[0].handler, c.handler) << c.what;
        EXPECT_EQ(p.printed[0].retrace, c.retraces) << c.what;
        // Every report is on the text screen of the mode found at entry.
        EXPECT_EQ(p.printed[0].videoMode, 3) << c.what;
    }
}

}  // namespace
}  // namespace pelko
