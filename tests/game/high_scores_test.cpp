// The score file and the high-score stage: loading, ranking, initials, the play-again answer
// and what reaches PELKO100.SCR.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "common/errors.h"
#include "game/high_scores.h"
#include "tests/support/fixtures.h"
#include "tests/support/package_folder.h"

namespace pelko {
namespace {

namespace fs = std::filesystem;

const std::vector<std::string> kDefaultLines = {
    // clang-format off
    " 1 RJK 018000 ", " 2 MEP 017000 ", " 3 HOB 016000 ", " 4 ... 015000 ", " 5 ... 014000 ",
    " 6 ... 013000 ", " 7 ... 012000 ", " 8 ... 011000 ", " 9 ... 010000 "};

// A folder of its own for each test, removed afterwards.
struct TempFolder {
    fs::path path;
    TempFolder() {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        path = fs::temp_directory_path() /
               ("pelko-scores-" + std::string(info->name()) + "-" + std::to_string(::getpid()));
        fs::remove_all(path);
        fs::create_directories(path);
    }
    ~TempFolder() { fs::remove_all(path); }
    fs::path File() const { return path / "PELKO100.SCR"; }
    // clang-format on
};

std::string ReadAll(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

void WriteAll(const fs::path& p, const std::string& text) {
    std::ofstream out(p, std::ios::binary);
    out << text;
}

std::string FileText(const std::vector<std::string>& lines) {
    std::string text;
    for (const auto& l : lines) text += l + "\r\n";
    return text;
}

std::vector<std::string> Lines(const ScoreTable& t) {
    std::vector<std::string> texts;
    for (int i = 1; i <= 9; ++i) texts.push_back(LineText(t.lines[i]));
    return texts;
}

// A font in which every glyph but the blank has one pixel, top left, so that the colour
// a text was drawn in can be read at the start of each character cell.
struct DotFont {
    std::vector<uint8_t> bytes = std::vector<uint8_t>(256 * 14, 0);
    DotFont() {
        for (int ch = 0; ch < 256; ++ch)
            if (ch != ' ') bytes[ch * 14] = 0x80;
    }
};

// The high-score stage on a fresh game whose score file lives in its own folder. The keys
// reach the key buffer one retrace after the start, as keys typed by a player do: keys
// already waiting when the initials are asked for are thrown away.
struct HighScores : ::testing::Test {
    TempFolder folder;
    DotFont font;
    std::unique_ptr<test::GameFixture> f;

    // Runs the stage with these keys typed; true when it ended the program.
    bool RunStage(int32_t score, const std::vector<TypedKey>& keys, int scrollX = 0,
                  const std::string& alreadyTyped = "") {
        HeadlessOptions o;
        ScriptEvent typed;
        typed.kind = ScriptEvent::Type;
        typed.keys = keys;
        o.script.emplace(1, typed);
        o.maxRetraces = 1000;
        f = std::make_unique<test::GameFixture>(o);
        Game& g = f->g();
        g.shell.folder = folder.path;
        SetVideoMode(g.display, 16);
        SetFont(g.display, font.bytes.data(), 14);
        LoadScoreTable(g.shell.folder, g.scores);
        g.ScrollX = scrollX;
        g.state.Score = score;
        f->platform.Type(alreadyTyped);
        try {
            // Esc raises the quit request, which the program entry ends in QuitProgram.
            try {
                HighScoreStage(g.display, g.shell, g.ScrollX, g.state, g.scores);
            } catch (const QuitRequest&) {
                QuitProgram(g.display, g.shell, g.scores);
            }
        } catch (const ProgramEnd& end) {
            EXPECT_EQ(end.exitCode, 0);
            return true;
        }
        return false;
    }
    Game& g() { return f->g(); }
    Display& d() { return f->d(); }
};

std::vector<TypedKey> Typed(const std::string& text) {
    std::vector<TypedKey> keys;
    for (unsigned char c : text) keys.push_back({c, 0});
    return keys;
}

std::vector<TypedKey> operator+(std::vector<TypedKey> a, const std::vector<TypedKey>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

const TypedKey kBackspaceKey{8, 0x0E}, kEscKey{27, 0x01}, kEnterKey{13, 0x1C}, kTabKey{9, 0x0F}, kUpKey{0, kScanUp},
    kF1Key{0, kScanF1};

TEST(ScoreFile, LoadsNineGoodLinesAndFallsBackToTheDefaultsOnAnyBadLine) {
    std::vector<std::string> good = kDefaultLines;
    good[0] = " 1 ZZ9 123456 ";
    good[4] = " x ab! 9x9x9x ";  // only the length and the four blanks are checked
    struct Case {
        const char* what;
        std::string text;
        std::vector<std::string> expected;
    } cases[] = {
        // clang-format off
        {"nine good lines and a tenth ignored", FileText(good) + "garbage\r\n", good},
        {"no line end after the ninth line", FileText(good).substr(0, FileText(good).size() - 2), good},
        {"third line of 15 characters", FileText({good[0], good[1], " 3 HOB 0160000 ", good[3], good[4], good[5],
                                                   good[6], good[7], good[8]}),
         kDefaultLines},
        {"blank missing at position 7", FileText({good[0], good[1], good[2], good[3], good[4], good[5], good[6],
                                                   good[7], " 9 ...x010000 "}),
         kDefaultLines},
        {"an empty line", FileText({good[0], "", good[2]}), kDefaultLines},
        // clang-format on
    };
    for (const Case& c : cases) {
        TempFolder folder;
        WriteAll(folder.File(), c.text);
        test::GameFixture f;
        f.g().shell.folder = folder.path;
        LoadScoreTable(f.g().shell.folder, f.g().scores);
        EXPECT_EQ(Lines(f.g().scores), c.expected) << c.what;
        EXPECT_TRUE(f.g().scores.loaded) << c.what;
        EXPECT_EQ(ReadAll(folder.File()), c.text) << c.what << ": loading never changes the file";
    }
}

TEST(ScoreFile, MissingFileGivesTheDefaultsAndAShortFileIsAnInputPastEndError) {
    TempFolder folder;
    test::GameFixture f;
    f.g().shell.folder = folder.path;
    LoadScoreTable(f.g().shell.folder, f.g().scores);
    EXPECT_EQ(Lines(f.g().scores), kDefaultLines);
    EXPECT_FALSE(fs::exists(folder.File()));

    WriteAll(folder.File(), FileText({kDefaultLines.begin(), kDefaultLines.begin() + 8}));
    try {
        LoadScoreTable(f.g().shell.folder, f.g().scores);
        FAIL() << "eight lines must not load";
    } catch (const RunError& e) {
        EXPECT_EQ(e.code, kErrPastEndOfFile);
    }
}

TEST(ScoreFile, WhatFollowsTheNineLinesIsNeverRead) {
    std::vector<std::string> good = kDefaultLines;
    good[0] = " 1 ZZ9 123456 ";
    const std::string text = FileText(good);
    std::string loneCRs;
    for (const auto& l : good) loneCRs += l + "\r";
    struct Case {
        const char* what;
        std::string text;
        std::vector<std::string> expected;
    } cases[] = {
        {"nine lines", text, good},
        {"nine lines ended by lone CRs", loneCRs, good},
        {"the ninth line ended by a lone LF", text.substr(0, text.size() - 2) + "\n", good},
        {"the ninth line without its end runs on into what follows", text.substr(0, text.size() - 2), kDefaultLines},
    };
    // 2 GiB of zero bytes after the text, which the file holds without taking disk space.
    const uint64_t tail = 2ull << 30;
    for (const Case& c : cases) {
        TempFolder folder;
        WriteAll(folder.File(), c.text);
        ASSERT_EQ(::truncate(folder.File().c_str(), static_cast<off_t>(c.text.size() + tail)), 0);
        test::GameFixture f;
        f.g().shell.folder = folder.path;
        LoadScoreTable(f.g().shell.folder, f.g().scores);
        EXPECT_EQ(Lines(f.g().scores), c.expected) << c.what;
        EXPECT_EQ(fs::file_size(folder.File()), c.text.size() + tail) << c.what;
    }
}

// A table that differs from the defaults in its first line, ready to be saved.
void SetNewTable(Game& g, const fs::path& folder) {
    g.shell.folder = folder;
    g.scores = DefaultScoreTable();
    g.scores.lines[1] = *LineFromText(" 1 NEW 500000 ");
    g.scores.loaded = true;
}

const std::string kNewTableText = " 1 NEW 500000 \r\n" + FileText(kDefaultLines).substr(16);

int SaveCode(Game& g) {
    try {
        SaveScoreTable(g.shell.folder, g.scores);
    } catch (const RunError& e) {
        return e.code;
    }
    return 0;
}

TEST(ScoreFile, ASaveNeverWritesThroughALinkInTheFolder) {
    TempFolder base;
    const fs::path game = base.path / "game", elsewhere = base.path / "elsewhere";
    const std::string precious = "a file of the player's, elsewhere\n";
    // The old temporary name, names a save might plausibly use, and the score file itself.
    for (const std::string name :
         {"PELKO100.SCR.new", "PELKO100.SCR.tmp", "PELKO100.SCR~", "PELKO100.SCR.bak", "PELKO100.SCR"}) {
        for (const bool targetExists : {true, false}) {
            SCOPED_TRACE(name + (targetExists ? " to a file" : " to nothing"));
            fs::remove_all(game);
            fs::remove_all(elsewhere);
            fs::create_directories(game);
            fs::create_directories(elsewhere);
            if (targetExists) WriteAll(elsewhere / "target", precious);
            fs::create_symlink(elsewhere / "target", game / name);
            if (name != "PELKO100.SCR") WriteAll(game / "PELKO100.SCR", FileText(kDefaultLines));
            test::GameFixture f;
            SetNewTable(f.g(), game);
            EXPECT_EQ(SaveCode(f.g()), 0);

            if (targetExists) {
                EXPECT_EQ(ReadAll(elsewhere / "target"), precious);
            }
            EXPECT_EQ(test::FolderListing(elsewhere).size(), targetExists ? 1u : 0u);
            std::map<std::string, char> expected = {{"PELKO100.SCR", 'f'}};
            if (name != "PELKO100.SCR") expected[name] = 'l';
            EXPECT_EQ(test::FolderListing(game), expected);
            EXPECT_EQ(ReadAll(game / "PELKO100.SCR"), kNewTableText);
        }
    }
}

TEST(ScoreFile, AFailedSaveLeavesTheOldFileWholeAndNoOtherFileBehind) {
    TempFolder folder;
    const std::string old = FileText(kDefaultLines);
    WriteAll(folder.File(), old);
    test::GameFixture f;
    SetNewTable(f.g(), folder.path);
    {
        // The disk fills up while the new contents are written (a limit on the size of the
        // files this process writes stands in for a full disk).
        rlimit was{};
        ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &was), 0);
        rlimit small = was;
        small.rlim_cur = 20;
        const auto handler = std::signal(SIGXFSZ, SIG_IGN);
        ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
        const int code = SaveCode(f.g());
        ::setrlimit(RLIMIT_FSIZE, &was);
        std::signal(SIGXFSZ, handler);
        EXPECT_EQ(code, kErrDiskFull);
    }
    EXPECT_EQ(ReadAll(folder.File()), old);
    EXPECT_EQ(test::FolderListing(folder.path), (std::map<std::string, char>{{"PELKO100.SCR", 'f'}}));

    // The name is taken by a folder: the new file is written, and the rename over it fails.
    fs::rename(folder.File(), folder.path / "kept");
    fs::create_directory(folder.File());
    WriteAll(folder.File() / "INSIDE", "inside");
    EXPECT_EQ(SaveCode(f.g()), kErrPermissionDenied);
    EXPECT_EQ(test::FolderListing(folder.path), (std::map<std::string, char>{{"PELKO100.SCR", 'd'}, {"kept", 'f'}}));
    EXPECT_EQ(ReadAll(folder.File() / "INSIDE"), "inside");

    fs::remove_all(folder.File());
    EXPECT_EQ(SaveCode(f.g()), 0);
    EXPECT_EQ(ReadAll(folder.File()), kNewTableText);
    EXPECT_EQ(test::FolderListing(folder.path), (std::map<std::string, char>{{"PELKO100.SCR", 'f'}, {"kept", 'f'}}));
}

TEST(ScoreFile, AWriteProtectedFileIsPermissionDeniedAndAnyOtherKeepsItsPermissions) {
    const std::string old = FileText(kDefaultLines);
    const fs::perms all = fs::perms::all;
    for (const unsigned mode : {0444u, 0400u, 0550u, 0600u, 0640u, 0666u}) {
        SCOPED_TRACE(mode);
        const bool writable = (mode & 0200u) != 0;
        TempFolder folder;
        WriteAll(folder.File(), old);
        fs::permissions(folder.File(), static_cast<fs::perms>(mode));
        test::GameFixture f;
        SetNewTable(f.g(), folder.path);
        EXPECT_EQ(SaveCode(f.g()), writable ? 0 : kErrPermissionDenied);
        EXPECT_EQ(ReadAll(folder.File()), writable ? kNewTableText : old);
        EXPECT_EQ(fs::status(folder.File()).permissions() & all, static_cast<fs::perms>(mode));
        EXPECT_EQ(test::FolderListing(folder.path), (std::map<std::string, char>{{"PELKO100.SCR", 'f'}}));
    }
    // A new score file is readable by everyone and writable by its owner, as the file mask allows.
    for (const unsigned mask : {0u, 077u}) {
        TempFolder folder;
        test::GameFixture f;
        SetNewTable(f.g(), folder.path);
        const mode_t was = ::umask(mask);
        const int code = SaveCode(f.g());
        ::umask(was);
        EXPECT_EQ(code, 0);
        EXPECT_EQ(fs::status(folder.File()).permissions() & all, static_cast<fs::perms>(0644u & ~mask)) << mask;
    }
}

TEST_F(HighScores, AScoreBetweenTwoLinesTakesThePlaceBelowAndPushesTheRestDown) {
    // 18000 equals line 1 and so does not pass it; it beats line 2 (17000).
    // Backspace after two letters takes the second back; cursor keys, F1, Enter and Tab do nothing.
    const auto keys =
        Typed("ab") + std::vector<TypedKey>{kBackspaceKey, kUpKey, kF1Key, kEnterKey, kTabKey} + Typed("q.y");
    EXPECT_FALSE(RunStage(18000, keys));
    EXPECT_EQ(Lines(g().scores), (std::vector<std::string>{" 1 RJK 018000 ", " 2 AQ. 018000 ", " 3 MEP 017000 ",
                                                           " 4 HOB 016000 ", " 5 ... 015000 ", " 6 ... 014000 ",
                                                           " 7 ... 013000 ", " 8 ... 012000 ", " 9 ... 011000 "}));
    // Y starts the next game without writing the file.
    EXPECT_FALSE(fs::exists(folder.File()));
}

TEST_F(HighScores, TheAnswerNSavesTheTableAndLeavesGraphics) {
    // Keys typed during the game are dropped before the initials are read.
    EXPECT_TRUE(RunStage(999999, Typed("k1 n"), 0, "zzz"));
    std::vector<std::string> expected = {" 1 K1  999999 "};
    expected.insert(expected.end(), kDefaultLines.begin(), kDefaultLines.end() - 1);
    for (int i = 1; i < 9; ++i) expected[i][1] = static_cast<char>('1' + i);
    EXPECT_EQ(ReadAll(folder.File()), FileText(expected));
    EXPECT_EQ(f->platform.GetVideoMode(), g().shell.SavedVideoMode);
}

TEST_F(HighScores, AScoreEqualToTheLastLineDoesNotQualify) {
    // Letters are not initials here: the prompt waits for Y or N.
    EXPECT_TRUE(RunStage(10000, Typed("abcN")));
    EXPECT_EQ(ReadAll(folder.File()), FileText(kDefaultLines));
}

TEST_F(HighScores, EscDuringTheInitialsSavesTheLineWithBlanksThatTheNextStartLoads) {
    EXPECT_TRUE(RunStage(16500, Typed("a") + std::vector<TypedKey>{kEscKey}));
    test::GameFixture next;
    next.g().shell.folder = folder.path;
    LoadScoreTable(next.g().shell.folder, next.g().scores);
    EXPECT_EQ(LineText(next.g().scores.lines[3]), " 3 ___ 016500 ");
    EXPECT_EQ(LineText(next.g().scores.lines[4]), " 4 HOB 016000 ");
    EXPECT_EQ(LineText(next.g().scores.lines[9]), " 9 ... 011000 ");
}

TEST_F(HighScores, PanelsFollowThePanOffset) {
    const int x = 1000;
    EXPECT_FALSE(RunStage(14500, Typed("abcy"), x));
    Display& d = this->d();
    // The table panel: frame colour 12, black inside.
    EXPECT_EQ(ReadPixel(d, x + 256, 68), 12);
    EXPECT_EQ(ReadPixel(d, x + 383, 201), 12);
    EXPECT_EQ(ReadPixel(d, x + 256, 150), 12);
    EXPECT_EQ(ReadPixel(d, x + 382, 150), 0);
    EXPECT_EQ(ReadPixel(d, x + 255, 150), 0);
    // The title in colour 10, the lines in colour 9 with a cell advance of 9; the new line
    // (place 5) is back in the table colour once its initials are typed.
    EXPECT_EQ(ReadPixel(d, x + 275, 70), 10);                  // "T"
    EXPECT_EQ(ReadPixel(d, x + 275 + 9 * 9, 70), 10);          // "S", the tenth character
    EXPECT_EQ(ReadPixel(d, x + 257 + 9, 70 + 13), 9);          // "1"
    EXPECT_EQ(ReadPixel(d, x + 257 + 9 * 3, 70 + 13 * 5), 9);  // "A"
    EXPECT_EQ(LineText(g().scores.lines[5]), " 5 ABC 014500 ");
    // The prompt panel and its text in colour 15 with an advance of 8.
    EXPECT_EQ(ReadPixel(d, x + 227, 212), 12);
    EXPECT_EQ(ReadPixel(d, x + 412, 228), 12);
    EXPECT_EQ(ReadPixel(d, x + 228 + 8, 214), 15);       // "P"
    EXPECT_EQ(ReadPixel(d, x + 228 + 8 * 20, 214), 15);  // "N"
    // Nothing was drawn at the unpanned place.
    EXPECT_EQ(ReadPixel(d, 256, 68), 0);
}

}  // namespace
}  // namespace pelko
