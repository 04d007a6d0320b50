// The guided tour's pieces: instruction texts split at "|" and centred on the window, the
// waits for the continue key, the practice flight in place and the panning of the view.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "presentation/tour.h"
#include "tests/support/fixtures.h"

namespace pelko {
namespace {

// Each glyph's second row holds its character code (the space stays blank, as in the real
// font), so texts can be read back from the plane. Display lines are 13 rows apart and glyphs
// 14 rows tall, so a glyph's first row is shared with the last row of the line above.
std::array<uint8_t, 8192> CodeFont() {
    std::array<uint8_t, 8192> f{};
    for (int ch = 0; ch < 256; ++ch)
        if (ch != ' ') f[ch * 14 + 1] = static_cast<uint8_t>(ch);
    return f;
}

class TourTest : public ::testing::Test {
protected:
    void SetUp() override {
        SetFont(d(), font.data(), 14);
        FillRows(d(), 0, 350, 0);
    }
    Game& g() { return fx.g(); }
    Display& d() { return fx.d(); }
    // The n characters of the text drawn at (x, y) in colour fg.
    std::string ReadText(int x, int y, int n, int fg = 15) {
        std::string s;
        for (int i = 0; i < n; ++i) {
            int code = 0;
            for (int k = 0; k < 8; ++k)
                if (ReadPixel(d(), x + 8 * i + k, y + 1) == fg) code |= 0x80 >> k;
            s += code ? static_cast<char>(code) : ' ';
        }
        return s;
    }
    // True when no pixel of rows y..y+12, columns x0..x1 has a colour.
    bool Blank(int x0, int x1, int y) {
        for (int yy = y; yy < y + 13; ++yy)
            for (int x = x0; x <= x1; ++x)
                if (ReadPixel(d(), x, yy) != 0) return false;
        return true;
    }
    void Show(const std::string& text) {
        g().tour.message = text;
        ShowInstructionText(g().display, g().ScrollX, g().tour);
    }

    test::GameFixture fx;
    std::array<uint8_t, 8192> font = CodeFont();
};

TEST_F(TourTest, TextIsSplitAtBarsAndCentredOnTheWindow) {
    struct Case {
        int scrollX;
        std::string message;
        std::vector<std::string> lines;  // what is drawn, top to bottom
    } cases[] = {
        // clang-format off
        {0, "AB|CDEF", {"AB", "CDEF"}},
        {0, "AB|CDEF|G", {"AB", "CDEF"}},        // a one-character remainder is not shown
        {0, "AB|CDEF|GH", {"AB", "CDEF"}},       // nor a two-character one
        {0, "AB|CDEF|GHI", {"AB", "CDEF", "GHI"}},
        {1000, "WIDE LINE|X|YZ!", {"WIDE LINE", "X", "YZ!"}},  // centred on ScrollX + 320
        // clang-format on
    };
    for (const Case& c : cases) {
        FillRows(d(), 0, 350, 0);
        g().tour.TextWidest = 0;
        g().tour.TextTop = 210;
        g().ScrollX = c.scrollX;
        Show(c.message);
        size_t widest = 0;
        for (size_t k = 0; k < c.lines.size(); ++k) {
            const int len = static_cast<int>(c.lines[k].size());
            const int x = c.scrollX - 4 * len + 320;
            const int y = 210 + 13 * static_cast<int>(k);
            EXPECT_EQ(ReadText(x, y, len), c.lines[k]) << c.message;
            EXPECT_TRUE(Blank(x - 8, x - 1, y) && Blank(x + 8 * len, x + 8 * len + 7, y)) << c.message;
            widest = std::max(widest, c.lines[k].size());
        }
        // Nothing below the last display line.
        EXPECT_TRUE(Blank(c.scrollX, c.scrollX + 639, 210 + 13 * static_cast<int>(c.lines.size()) + 1)) << c.message;
        EXPECT_EQ(g().tour.TextWidest, static_cast<int>(widest)) << c.message;
        EXPECT_TRUE(g().tour.message.empty()) << c.message;
    }
}

TEST_F(TourTest, BarOnlyErasesUpToEightLinesOfThePreviousText) {
    g().ScrollX = 0;
    g().tour.TextTop = 40;
    Show("1111|2|3|4|5|6|7|8|9999");
    EXPECT_EQ(ReadText(320 - 16, 40 + 13 * 8, 4), "9999");
    Show(" |");
    EXPECT_EQ(g().tour.TextWidest, 0);
    // The first eight display lines are gone; the ninth stays, drawn outside the erased band.
    EXPECT_TRUE(Blank(0, 639, 40));
    for (int k = 0; k < 8; ++k) EXPECT_TRUE(Blank(0, 639, 40 + 13 * k)) << k;
    EXPECT_EQ(ReadText(320 - 16, 40 + 13 * 8, 4), "9999");
    // A second " |" erases nothing more (the widest line is now 0).
    Show(" |");
    EXPECT_EQ(ReadText(320 - 16, 40 + 13 * 8, 4), "9999");
}

TEST_F(TourTest, PanningWrapsAtTheEndsOfThePlane) {
    struct Case {
        int from, columns, to;
    } cases[] = {{0, -8, 1272}, {1272, 8, 0}, {640, 8, 648}, {8, -8, 0}};
    for (const Case& c : cases) {
        g().ScrollX = c.from;
        const long before = fx.platform.retraces();
        PanTourView(g().display, g().ScrollX, g().state, g().modes, c.columns);
        EXPECT_EQ(g().ScrollX, c.to) << c.from << " " << c.columns;
        EXPECT_EQ(d().frame.displayStart, c.to);
        EXPECT_EQ(fx.platform.retraces() - before, 1);  // the display start moves at a retrace
        // The head-up strip follows: "FUEL" starts at ScrollX + 10.
        EXPECT_EQ(ReadText(c.to + 10, 1, 4, 10), "FUEL") << c.to;
    }
}

TEST_F(TourTest, ReturnPanTakesTheShorterWayToColumnZero) {
    struct Case {
        int from;
        int steps;    // pan steps until column 0
        int highest;  // the highest column passed
    } cases[] = {{648, 79, 1272}, {640, 80, 640}, {1272, 1, 1272}, {8, 1, 8}, {1264, 2, 1272}};
    for (const Case& c : cases) {
        g().ScrollX = c.from;
        std::vector<int> seen;
        const long before = fx.platform.retraces();
        while (g().ScrollX != 0 && seen.size() < 400) {
            ReturnPanStep(g().display, g().ScrollX, g().state, g().modes);
            seen.push_back(g().ScrollX);
        }
        ASSERT_EQ(static_cast<int>(seen.size()), c.steps) << c.from;
        EXPECT_EQ(seen.back(), 0);
        EXPECT_EQ(d().frame.displayStart, 0);
        int highest = c.from;
        for (size_t i = 0; i + 1 < seen.size(); ++i) {
            const int prev = i == 0 ? c.from : seen[i - 1];
            EXPECT_EQ(std::abs(seen[i] - prev), 8) << c.from << " step " << i;
            highest = std::max(highest, seen[i]);
        }
        EXPECT_EQ(highest, c.highest) << c.from;
        // One retrace to move the display start and two to pause, per step.
        EXPECT_EQ(fx.platform.retraces() - before, 3 * c.steps) << c.from;
    }
}

TEST(TourWaits, WaitForContinueSeesAHeldKeyAgainOnlyAfterItsPause) {
    struct Case {
        const char* what;
        long pressedAt;  // retrace from which the continue key is held
        long returnsAt;
    } cases[] = {
        {"held from the previous text", 0, 30},
        {"pressed during the pause", 12, 30},
        {"pressed later", 100, 100},
    };
    for (const Case& c : cases) {
        HeadlessOptions o;
        o.script.emplace(0, ScriptEvent{ScriptEvent::Keys, kKeyShield | kKeyFire, {}});  // other keys do not count
        o.script.emplace(c.pressedAt, ScriptEvent{ScriptEvent::Keys, kKeyContinue, {}});
        test::GameFixture f(o);
        f.g().keys.KeyFlags = kKeyContinue;  // the last reading is discarded
        WaitForContinue(f.g().display, f.g().keys, f.g().speaker.SoundOn);
        EXPECT_EQ(f.platform.retraces(), c.returnsAt) << c.what;
    }
}

TEST_F(TourTest, PracticeFlightTurnsThrustsAndShieldsInPlace) {
    struct Case {
        const char* what;
        int keys, fuel;
        int heading, fuelAfter, flame, extras;
    } cases[] = {
        {"left", kKeyLeft, 2000, 19, 2000, 0, 0},
        {"right", kKeyRight, 2000, 21, 2000, 0, 0},
        {"both turn keys: right wins", kKeyLeft | kKeyRight, 2000, 21, 2000, 0, 0},
        {"thrust", kKeyThrust, 2000, 20, 1994, 1, 0},
        {"shield", kKeyShield, 2000, 20, 1993, 0, kExtraShield},
        {"thrust and shield", kKeyThrust | kKeyShield, 2000, 20, 1987, 1, kExtraShield},
        {"no fuel", kKeyThrust | kKeyShield, 0, 20, 0, 0, 0},
    };
    for (const Case& c : cases) {
        test::GameFixture f;
        Game& game = f.g();
        ShipState& ship = game.ship;
        ship.ShipX = 320;
        ship.ShipY = 30;
        ship.ShipHeading = ship.PendingHeading = 20;
        ComputeShipCorners(game.ship, game.headings);
        DrawShip(game.display, game.ship);
        game.state.Fuel = c.fuel;
        f.platform.SetKeyFlags(c.keys);
        const long before = f.platform.retraces();
        PracticeFlightStep(FlightParts(game));
        EXPECT_EQ(f.platform.retraces() - before, 4) << c.what;
        EXPECT_EQ(ship.ShipHeading, c.heading) << c.what;
        EXPECT_EQ(game.state.Fuel, c.fuelAfter) << c.what;
        EXPECT_EQ(ship.FlameShown, c.flame) << c.what;
        EXPECT_EQ(ship.ShipExtras, c.extras) << c.what;
        EXPECT_EQ(ship.ShipX, 320) << c.what;
        EXPECT_EQ(ship.ShipY, 30) << c.what;
        EXPECT_EQ(ship.VelX, 0) << c.what;
        EXPECT_EQ(ship.VelY, 0) << c.what;
        // The shield's right axis pixel shows only with the shield.
        EXPECT_EQ(ReadPixel(game.display, 330, 30) == 7, c.extras == kExtraShield) << c.what;
        // The next step with no keys removes shield and flame and leaves just the ship.
        f.platform.SetKeyFlags(0);
        PracticeFlightStep(FlightParts(game));
        EXPECT_NE(ReadPixel(game.display, 330, 30), 7) << c.what;
        int ink = 0;
        for (int y = 10; y < 50; ++y)
            for (int x = 300; x < 340; ++x)
                ink += ReadPixel(game.display, x, y) != 0 && ReadPixel(game.display, x, y) != 9;
        EXPECT_EQ(ink, 0) << c.what;
    }
}

TEST_F(TourTest, PracticeFlightFiresOncePerPressOfTheFireKey) {
    g().modes.TutorialMode = 1;
    ShipState& ship = g().ship;
    ship.ShipX = 320;
    ship.ShipY = 30;
    ship.ShipHeading = ship.PendingHeading = 20;
    ComputeShipCorners(g().ship, g().headings);
    DrawShip(g().display, g().ship);
    auto flying = [&] {
        int n = 0;
        for (const Shot& s : g().shots) n += s.state == 1;
        return n;
    };
    fx.platform.SetKeyFlags(kKeyFire);
    PracticeFlightStep(FlightParts(g()));
    EXPECT_EQ(flying(), 1);
    PracticeFlightStep(FlightParts(g()));  // still held: no second shot
    EXPECT_EQ(flying(), 1);
    fx.platform.SetKeyFlags(0);
    PracticeFlightStep(FlightParts(g()));
    fx.platform.SetKeyFlags(kKeyFire);
    PracticeFlightStep(FlightParts(g()));
    EXPECT_EQ(flying(), 2);
}

}  // namespace
}  // namespace pelko
