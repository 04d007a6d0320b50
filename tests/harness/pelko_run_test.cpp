// pelko-run as other checks use it: exact standard output, the last standard-error line,
// exit statuses, script errors and snapshots, driven as a separate process.
#include <gtest/gtest.h>
#include <png.h>
#include <sys/wait.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "display/display.h"
#include "platform/frame.h"
#include "platform/headless/headless_platform.h"
#include "program/program.h"
#include "shell/length_slot.h"
#include "tests/support/commands.h"
#include "tests/support/package_folder.h"
#include "tests/support/png_read.h"

namespace pelko {
namespace {

namespace fs = std::filesystem;
using test::ShellQuoted;
using test::Slurp;

struct RunResult {
    int status = -1;
    std::vector<std::string> out;  // standard output, line by line
    std::string err;
    std::string lastErrLine;
};

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) lines.push_back(line);
    return lines;
}

// Runs pelko-run with `args` in `work`, capturing both output streams.
RunResult RunPelko(const fs::path& work, const std::vector<std::string>& args) {
    std::string cmd = ShellQuoted(PELKO_RUN);
    for (const auto& a : args) cmd += " " + ShellQuoted(a);
    cmd += " >" + ShellQuoted((work / "stdout.txt").string()) + " 2>" + ShellQuoted((work / "stderr.txt").string()) +
           " </dev/null";
    RunResult r;
    int raw = std::system(cmd.c_str());
    r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    r.out = Lines(Slurp(work / "stdout.txt"));
    r.err = Slurp(work / "stderr.txt");
    auto errLines = Lines(r.err);
    if (!errLines.empty()) r.lastErrLine = errLines.back();
    return r;
}

// A copy of the built package in a folder of its own, and a scratch folder for the outputs.
struct Harness : testing::Test {
    test::PackageFolder package;
    test::PackageFolder scratch;
    void SetUp() override { package.CopyBuiltPackage(); }
    RunResult Run(std::vector<std::string> args) {
        args.insert(args.begin(), {"--dir", package.path().string(), "--seed", "7"});
        return RunPelko(scratch.path(), args);
    }
};

TEST_F(Harness, FailedAdapterChecksPrintExactlyTheGamesLines) {
    RunResult ega = Run({"--no-ega"});
    EXPECT_EQ(ega.status, 0);
    EXPECT_EQ(ega.out,
              (std::vector<std::string>{"SORRY...", "EGA VIDEO OR BETTER REQUIRED...", "", "PROGRAM TERMINATED.", ""}));
    EXPECT_EQ(ega.lastErrLine, "end: exit after 0 retraces") << ega.err;

    // A monochrome display is reported first, whatever else is missing.
    RunResult colour = Run({"--no-colour", "--no-ega", "--no-scanner"});
    EXPECT_EQ(colour.status, 0);
    EXPECT_EQ(colour.out,
              (std::vector<std::string>{"SORRY...", "COLOR VIDEO REQUIRED...", "", "PROGRAM TERMINATED.", ""}));
    EXPECT_EQ(colour.lastErrLine, "end: exit after 0 retraces");
}

TEST_F(Harness, TheRetraceLimitCutsTheRunOffWithStatus3) {
    RunResult r = Run({"--max-retraces", "40"});
    EXPECT_EQ(r.status, 3);
    EXPECT_TRUE(r.out.empty()) << r.out.front();  // the graphics screen prints nothing
    EXPECT_EQ(r.lastErrLine, "end: limit after 40 retraces") << r.err;
}

TEST_F(Harness, SnapshotsAreIndexedPngsOfTheWindowAsTheDisplayShowsIt) {
    const fs::path snap = scratch / "window.png", plane = scratch / "plane.png";
    RunResult r = Run({"--max-retraces", "90", "--snap", "80:" + snap.string(), "--plane", "80:" + plane.string()});
    ASSERT_EQ(r.status, 3) << r.err;
    test::IndexedPng w = test::ReadIndexedPng(snap.string());
    test::IndexedPng p = test::ReadIndexedPng(plane.string());
    ASSERT_TRUE(w.ok) << w.error;
    ASSERT_TRUE(p.ok) << p.error;
    EXPECT_EQ(w.width, 640);
    EXPECT_EQ(w.height, 350);
    EXPECT_EQ(p.width, 1280);
    EXPECT_EQ(p.height, 409);
    for (const auto* png : {&w, &p}) {
        EXPECT_EQ(png->bitDepth, 8);
        EXPECT_EQ(png->colourType, PNG_COLOR_TYPE_PALETTE);
        ASSERT_EQ(png->palette.size(), 16u);
        EXPECT_EQ(png->palette[15], (std::array<uint8_t, 3>{255, 255, 255}));
        EXPECT_EQ(png->palette[0], (std::array<uint8_t, 3>{0, 0, 0}));
        for (uint8_t v : png->pixels) ASSERT_LT(v, 16);
    }
    // The window is the plane seen through the window rule from some display start.
    std::vector<uint8_t> full(kPlanePixels, 0);
    std::copy(p.pixels.begin(), p.pixels.end(), full.begin());
    std::vector<uint8_t> shown(640 * 350);
    int start = -1;
    for (int sx = 0; sx < 2048 && start < 0; ++sx) {
        Frame f{.plane = full.data(), .displayStart = sx, .palette = kStandardEgaPalette.data()};
        ComposeWindow(f, shown.data());
        if (shown == w.pixels) start = sx;
    }
    EXPECT_GE(start, 0) << "the window snapshot is no window onto the plane snapshot";
}

TEST_F(Harness, TheTonesFileHoldsEveryToneAsTheGameQueuedIt) {
    // Sound on, then thrust and fire in flight; the quit key ends the game.
    const std::string script = "600 type N\n700 type S\n900 keys 0x18\n1000 keys 0x10\n1400 keys 0x40\n";
    std::ofstream(scratch / "script.txt") << script;
    RunResult r = Run({"--input", (scratch / "script.txt").string(), "--tones", (scratch / "tones.txt").string(),
                       "--max-retraces", "3000"});
    ASSERT_EQ(r.status, 0) << r.err;

    // The same game in-process, on a machine that keeps its tones in memory.
    HeadlessOptions o;
    o.seed = 7;
    o.seeded = true;
    o.maxRetraces = 3000;
    std::string error;
    ASSERT_TRUE(ParseInputScript(script, o.script, error)) << error;
    HeadlessPlatform platform(o);
    test::PackageFolder again;
    again.CopyBuiltPackage();
    ProgramOptions program;
    program.folder = again.path();
    program.expectedLengths = *ReadRecordedLengths(PELKO_BUILT_EXE);
    ASSERT_EQ(RunProgram(platform, program), 0);
    std::ostringstream want;
    for (const auto& t : platform.tones()) want << t.retrace << ' ' << t.frequency << ' ' << t.ticks << '\n';
    EXPECT_GT(platform.tones().size(), 100u);
    EXPECT_EQ(Slurp(scratch / "tones.txt"), want.str());
}

TEST_F(Harness, AShortHangThresholdDoesNotCutAPlayingGame) {
    // The title, the tour's first pages and flight all poll the keys or retrace well within
    // a tenth of a second of processor time, even in the sanitizer build.
    std::ofstream(scratch / "script.txt") << "1200 type Y\n2500 keys 0x20\n2600 keys 0\n";
    RunResult r =
        Run({"--input", (scratch / "script.txt").string(), "--hang-seconds", "0.1", "--max-retraces", "4000"});
    EXPECT_EQ(r.status, 3) << r.err;
    EXPECT_EQ(r.lastErrLine, "end: limit after 4000 retraces") << r.err;
}

TEST(HarnessScript, AMalformedLineEndsWithStatus2AndNamesTheLine) {
    test::PackageFolder scratch;
    // A number too big for its field is refused, never wrapped into another key or retrace.
    const char* bad[] = {"x keys 0x10",      "5 keys 0x1FF", "5 keys",    "5 key f11",         "5 key",
                         "5 type",           "5 press q",    "-3 keys 1", "5 key f4444444444", "2147483648 keys 1",
                         "5 keys 4294967297"};
    for (const char* line : bad) {
        std::ofstream(scratch / "script.txt") << "# a comment\n\n0 keys 0x10\n" << line << "\n9 type Y\n";
        RunResult r =
            RunPelko(scratch.path(), {"--dir", scratch.path().string(), "--input", (scratch / "script.txt").string()});
        EXPECT_EQ(r.status, 2) << line;
        EXPECT_NE(r.err.find("line 4"), std::string::npos) << line << ": " << r.err;
        EXPECT_TRUE(r.out.empty()) << line;
    }
    // Unusable arguments are status 2 too.
    for (std::vector<std::string> args : {std::vector<std::string>{"--seed", "abc"},
                                          {"--seed", "99999999999999999999"},
                                          {"--seed", "-1"},
                                          {"--snap", "12"},
                                          {"--snap", "-1:x.png"},
                                          {"--plane", "4294967296:x.png"},
                                          {"--frobnicate"},
                                          {"--max-retraces", "0"},
                                          {"--max-retraces", "2147483648"},
                                          {"--hang-seconds", "0"},
                                          {"--hang-seconds", "1e3"},
                                          {"--hang-seconds", "nan"},
                                          {"--input", (scratch / "missing.txt").string()}}) {
        RunResult r = RunPelko(scratch.path(), args);
        EXPECT_EQ(r.status, 2) << args[0] << " " << (args.size() > 1 ? args[1] : "");
        EXPECT_NE(r.err.find("usage: pelko-run"), std::string::npos) << args[0] << ": " << r.err;
    }
}

}  // namespace
}  // namespace pelko
