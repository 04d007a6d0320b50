// The score file and the high-score stage: loading, ranking, initials, the play-again answer
// and what reaches PELKO100.SCR.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "common/errors.h"
#include "game/high_scores.h"
#include "tests/support/fixtures.h"

namespace pelko {
namespace {

namespace fs = std::filesystem;

const std::vector<std::string> kDefaultLines = {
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

std::vector<std::string> Lines(const ScoreTable& t) { return {t.lines.begin() + 1, t.lines.end()}; }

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
        g.folder = folder.path;
        SetVideoMode(g.display, 16);
        SetFont(g.display, font.bytes.data(), 14);
        LoadScoreTable(g);
        g.ScrollX = scrollX;
        g.state.Score = score;
        f->platform.Type(alreadyTyped);
        try {
            HighScoreStage(g);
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

const TypedKey kBackspaceKey{8, 0x0E}, kEscKey{27, 0x01}, kEnterKey{13, 0x1C}, kTabKey{9, 0x0F},
    kUpKey{0, kScanUp}, kF1Key{0, kScanF1};

TEST(ScoreFile, LoadsNineGoodLinesAndFallsBackToTheDefaultsOnAnyBadLine) {
    std::vector<std::string> good = kDefaultLines;
    good[0] = " 1 ZZ9 123456 ";
    good[4] = " x ab! 9x9x9x ";  // only the length and the four blanks are checked
    struct Case {
        const char* what;
        std::string text;
        std::vector<std::string> expected;
    } cases[] = {
        {"nine good lines and a tenth ignored", FileText(good) + "garbage\r\n", good},
        {"no line end after the ninth line", FileText(good).substr(0, FileText(good).size() - 2), good},
        {"third line of 15 characters", FileText({good[0], good[1], " 3 HOB 0160000 ", good[3], good[4], good[5],
                                                   good[6], good[7], good[8]}),
         kDefaultLines},
        {"blank missing at position 7", FileText({good[0], good[1], good[2], good[3], good[4], good[5], good[6],
                                                   good[7], " 9 ...x010000 "}),
         kDefaultLines},
        {"an empty line", FileText({good[0], "", good[2]}), kDefaultLines},
    };
    for (const Case& c : cases) {
        TempFolder folder;
        WriteAll(folder.File(), c.text);
        test::GameFixture f;
        f.g().folder = folder.path;
        LoadScoreTable(f.g());
        EXPECT_EQ(Lines(f.g().scores), c.expected) << c.what;
        EXPECT_TRUE(f.g().scores.loaded) << c.what;
        EXPECT_EQ(ReadAll(folder.File()), c.text) << c.what << ": loading never changes the file";
    }
}

TEST(ScoreFile, MissingFileGivesTheDefaultsAndAShortFileIsAnInputPastEndError) {
    TempFolder folder;
    test::GameFixture f;
    f.g().folder = folder.path;
    LoadScoreTable(f.g());
    EXPECT_EQ(Lines(f.g().scores), kDefaultLines);
    EXPECT_FALSE(fs::exists(folder.File()));

    WriteAll(folder.File(), FileText({kDefaultLines.begin(), kDefaultLines.begin() + 8}));
    try {
        LoadScoreTable(f.g());
        FAIL() << "eight lines must not load";
    } catch (const RunError& e) {
        EXPECT_EQ(e.code, kErrPastEndOfFile);
    }
}

TEST(ScoreFile, AFailedSaveLeavesTheOldFileWhole) {
    TempFolder folder;
    const std::string old = FileText(kDefaultLines);
    WriteAll(folder.File(), old);
    test::GameFixture f;
    f.g().folder = folder.path;
    LoadScoreTable(f.g());
    f.g().scores.lines[1] = " 1 NEW 500000 ";
    // The new contents cannot be written (the place of the temporary file is taken by a folder).
    fs::create_directory(folder.path / "PELKO100.SCR.new");
    try {
        SaveScoreTable(f.g());
        FAIL() << "the save must fail";
    } catch (const RunError& e) {
        EXPECT_EQ(e.code, kErrPermissionDenied);
    }
    EXPECT_EQ(ReadAll(folder.File()), old);

    fs::remove(folder.path / "PELKO100.SCR.new");
    SaveScoreTable(f.g());
    EXPECT_EQ(ReadAll(folder.File()).substr(0, 16), " 1 NEW 500000 \r\n");
    EXPECT_EQ(ReadAll(folder.File()).size(), 9u * 16u);
    EXPECT_FALSE(fs::exists(folder.path / "PELKO100.SCR.new"));
}

TEST_F(HighScores, AScoreBetweenTwoLinesTakesThePlaceBelowAndPushesTheRestDown) {
    // 18000 equals line 1 and so does not pass it; it beats line 2 (17000).
    // Backspace after two letters takes the second back; cursor keys, F1, Enter and Tab do nothing.
    const auto keys = Typed("ab") + std::vector<TypedKey>{kBackspaceKey, kUpKey, kF1Key, kEnterKey, kTabKey} +
                      Typed("q.y");
    EXPECT_FALSE(RunStage(18000, keys));
    EXPECT_EQ(Lines(g().scores),
              (std::vector<std::string>{" 1 RJK 018000 ", " 2 AQ. 018000 ", " 3 MEP 017000 ", " 4 HOB 016000 ",
                                        " 5 ... 015000 ", " 6 ... 014000 ", " 7 ... 013000 ", " 8 ... 012000 ",
                                        " 9 ... 011000 "}));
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
    EXPECT_EQ(f->platform.GetVideoMode(), g().SavedVideoMode);
}

TEST_F(HighScores, AScoreEqualToTheLastLineDoesNotQualify) {
    // Letters are not initials here: the prompt waits for Y or N.
    EXPECT_TRUE(RunStage(10000, Typed("abcN")));
    EXPECT_EQ(ReadAll(folder.File()), FileText(kDefaultLines));
}

TEST_F(HighScores, EscDuringTheInitialsSavesTheLineWithBlanksThatTheNextStartLoads) {
    EXPECT_TRUE(RunStage(16500, Typed("a") + std::vector<TypedKey>{kEscKey}));
    test::GameFixture next;
    next.g().folder = folder.path;
    LoadScoreTable(next.g());
    EXPECT_EQ(next.g().scores.lines[3], " 3 ___ 016500 ");
    EXPECT_EQ(next.g().scores.lines[4], " 4 HOB 016000 ");
    EXPECT_EQ(next.g().scores.lines[9], " 9 ... 011000 ");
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
    EXPECT_EQ(ReadPixel(d, x + 275, 70), 10);        // "T"
    EXPECT_EQ(ReadPixel(d, x + 275 + 9 * 9, 70), 10);  // "S", the tenth character
    EXPECT_EQ(ReadPixel(d, x + 257 + 9, 70 + 13), 9);  // "1"
    EXPECT_EQ(ReadPixel(d, x + 257 + 9 * 3, 70 + 13 * 5), 9);  // "A"
    EXPECT_EQ(g().scores.lines[5], " 5 ABC 014500 ");
    // The prompt panel and its text in colour 15 with an advance of 8.
    EXPECT_EQ(ReadPixel(d, x + 227, 212), 12);
    EXPECT_EQ(ReadPixel(d, x + 412, 228), 12);
    EXPECT_EQ(ReadPixel(d, x + 228 + 8, 214), 15);  // "P"
    EXPECT_EQ(ReadPixel(d, x + 228 + 8 * 20, 214), 15);  // "N"
    // Nothing was drawn at the unpanned place.
    EXPECT_EQ(ReadPixel(d, 256, 68), 0);
}

}  // namespace
}  // namespace pelko
