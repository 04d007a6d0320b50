// The head-up strip and the system map screen, read back from the plane. The test font draws
// each character's code as the bits of its top row, so the texts can be read back exactly.
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "game/hud.h"
#include "tests/support/fixtures.h"
#include "world/map_screen.h"

namespace pelko {
namespace {

std::array<uint8_t, 8192> CodeFont() {
    std::array<uint8_t, 8192> f{};
    for (int ch = 0; ch < 256; ++ch) f[ch * 14] = static_cast<uint8_t>(ch);
    return f;
}

class HudTest : public ::testing::Test {
protected:
    void SetUp() override {
        SetFont(fx.d(), font.data(), 14);
        MakePictures(fx.d(), g().pictures);
        SetClipWindow(fx.d(), 0, 0, 2000, 350);
        FillRows(fx.d(), 0, 350, 0);
    }
    Game& g() { return fx.g(); }
    int Px(int x, int y) { return ReadPixel(fx.d(), x, y); }
    // Reads n characters drawn with advance 8 at (x, y) in colour fg.
    std::string ReadText(int x, int y, int n, int fg) {
        std::string s;
        for (int i = 0; i < n; ++i) {
            int code = 0;
            for (int k = 0; k < 8; ++k)
                if (Px(x + 8 * i + k, y) == fg) code |= 0x80 >> k;
            s += static_cast<char>(code);
        }
        return s;
    }
    // True when the rectangle at (x, y) holds exactly the picture.
    bool Shows(const ImageBuffer& img, int x, int y) {
        for (int r = 0; r < img.height; ++r)
            for (int j = 0; j < img.width; ++j)
                if (Px(x + j, y + r) != img.pixels[r * img.width + j]) return false;
        return true;
    }
    bool Blank(int x1, int y1, int x2, int y2) {
        for (int y = y1; y <= y2; ++y)
            for (int x = x1; x <= x2; ++x)
                if (Px(x, y) != 0) return false;
        return true;
    }
    test::GameFixture fx;
    std::array<uint8_t, 8192> font = CodeFont();
};

TEST_F(HudTest, TextShowsFuelAndScoreWithLeadingZerosAndClampsNegativeFuel) {
    struct Case {
        int fuel;
        int32_t score;
        const char* text;
        int fuelAfter;
    };
    const Case cases[] = {
        {2000, 0, "FUEL 2000  SCORE 000000", 2000},
        {7, 123456, "FUEL 0007  SCORE 123456", 7},
        {-5, 42, "FUEL 0000  SCORE 000042", 0},
        {9999, 999999, "FUEL 9999  SCORE 999999", 9999},
    };
    for (const Case& c : cases) {
        g().state.Fuel = c.fuel;
        g().state.Score = c.score;
        g().modes.HudDirty = 1;
        DrawHud(g().display, g().state, g().modes, g().ScrollX);
        EXPECT_EQ(ReadText(10, 1, 23, 10), c.text);
        EXPECT_EQ(g().state.Fuel, c.fuelAfter);
        EXPECT_EQ(g().modes.HudDirty, 0);
    }
}

TEST_F(HudTest, ElevenIconPlacesShowTheReserveShips) {
    // Apex (210 + 13i, 4) and base ends (206 + 13i, 11), (214 + 13i, 11) of icon place i.
    for (int ships : {11, 3, 0, 12}) {
        SCOPED_TRACE(ships);
        g().state.Ships = ships;
        DrawHud(g().display, g().state, g().modes, g().ScrollX);
        for (int i = 0; i <= 10; ++i) {
            const int colour = i < ships ? 9 : 0;
            EXPECT_EQ(Px(210 + 13 * i, 4), colour) << i;
            EXPECT_EQ(Px(206 + 13 * i, 11), colour) << i;
            EXPECT_EQ(Px(214 + 13 * i, 11), colour) << i;
            EXPECT_EQ(Px(210 + 13 * i, 8), 0) << i;  // hollow
        }
        EXPECT_TRUE(Blank(206 + 13 * 11, 0, 400, 14));  // never a twelfth icon
    }
}

TEST_F(HudTest, FollowsThePanWithoutWrappingTheColumn) {
    g().ScrollX = 1000;
    g().state.Ships = 11;
    DrawHud(g().display, g().state, g().modes, g().ScrollX);
    EXPECT_EQ(ReadText(1010, 1, 23, 10), "FUEL 2000  SCORE 000000");
    EXPECT_TRUE(Blank(100, 0, 1009, 14));  // no copy at the unpanned place
    EXPECT_EQ(Px(1210, 4), 9);
    // The last icon (x 1336..1344) runs past column 1279 into the next plane row, where the
    // panned window shows it: (1340, 4) is plane pixel (60, 5).
    EXPECT_EQ(Px(1340, 4), 9);
    EXPECT_EQ(Px(60, 5), 9);
    EXPECT_EQ(Px(56, 12), 9);
    EXPECT_EQ(Px(64, 12), 9);
}

TEST_F(HudTest, MapShowsOpenPlanetsWithLabelsTheSunAndFlyingHunters) {
    GameState& s = g().state;
    s.System = 1;
    s.Lap = 2;
    PlanetTable& t = g().planets;
    t[2][2].open = 0;  // completed: neither drawn nor labelled
    g().map.Hunters[0] = {1, 300, 100};
    g().map.Hunters[1] = {0, 300, 200};
    DrawLine(fx.d(), kReplace, 13, 400, 5, 500, 5);  // stands in for the warp message
    RedrawSystemMap(FlightParts(g()));

    ASSERT_FALSE(fx.platform.tones().empty());
    EXPECT_EQ(fx.platform.tones().back().frequency, 50);
    EXPECT_EQ(fx.platform.tones().back().ticks, 0);
    EXPECT_FALSE(fx.d().frame.blanked);
    EXPECT_EQ(Px(450, 5), 13);  // the head-up strip's other contents stay
    EXPECT_EQ(ReadText(10, 1, 4, 10), "FUEL");

    for (int e : {1, 3, 4}) {
        const PlanetEntry& p = t[2][e];
        SCOPED_TRACE(e);
        EXPECT_TRUE(Shows(g().pictures.PlanetImage[4 + e], p.mapX - 48, p.mapY - 32));
        // (worth + Lap + System) x 1000
        EXPECT_EQ(ReadText(p.mapX - 30, p.mapY - 42, 8, 7), std::to_string((e + 2 + 1) * 1000) + " pts");
    }
    const PlanetEntry& done = t[2][2];
    EXPECT_TRUE(Blank(done.mapX - 48, done.mapY - 42, done.mapX + 48, done.mapY + 32));
    const PlanetEntry& sun = t[2][5];
    EXPECT_TRUE(Shows(g().pictures.SunImage, sun.mapX - 48, sun.mapY - 32));
    EXPECT_TRUE(Shows(g().pictures.HunterImage, 289, 98));
    EXPECT_TRUE(Blank(280, 190, 320, 210));

    // The frame reads back as rock colour 8, including the top line's last pixel (1280, 16),
    // which lies at (0, 17).
    for (auto [x, y] : {std::pair{1279, 16}, {0, 17}, {639, 200}, {300, 349}, {0, 300}}) EXPECT_EQ(Px(x, y), 8);
    EXPECT_EQ(Px(640, 200), 0);
}

TEST_F(HudTest, AFullyCompletedSystemShowsOnlyItsSun) {
    for (int e = 1; e <= 4; ++e) g().planets[1][e].open = 0;
    RedrawSystemMap(FlightParts(g()));
    int nonBlack = 0;
    for (int y = 17; y < 349; ++y)
        for (int x = 1; x < 639; ++x) nonBlack += Px(x, y) != 0;
    const ImageBuffer& sun = g().pictures.SunImage;
    int sunPixels = 0;
    for (uint8_t p : sun.pixels) sunPixels += p != 0;
    EXPECT_EQ(nonBlack, sunPixels);
    EXPECT_TRUE(Shows(sun, g().planets[1][5].mapX - 48, g().planets[1][5].mapY - 32));
}

TEST_F(HudTest, DrawSystemMapClearsTheStripAndResetsThePan) {
    g().ScrollX = 700;
    fx.d().frame.displayStart = 700;
    DrawLine(fx.d(), kReplace, 13, 400, 5, 500, 5);
    DrawLine(fx.d(), kReplace, 13, 900, 14, 1000, 14);
    const long before = fx.platform.retraces();
    DrawSystemMap(FlightParts(g()));
    EXPECT_EQ(g().ScrollX, 0);
    EXPECT_EQ(fx.d().frame.displayStart, 0);
    EXPECT_EQ(fx.platform.retraces(), before + 1);  // the display start waits for one retrace
    EXPECT_EQ(Px(450, 5), 0);
    EXPECT_EQ(Px(950, 14), 0);
    EXPECT_EQ(ReadText(10, 1, 4, 10), "FUEL");
    EXPECT_TRUE(Shows(g().pictures.SunImage, g().planets[1][5].mapX - 48, g().planets[1][5].mapY - 32));
}

}  // namespace
}  // namespace pelko
