// The title: the spinning zoom-in, the texts, the zoom-out with its trail and the banner,
// paced in retraces and checked on the plane.
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <string>

#include "presentation/title.h"
#include "tests/support/fixtures.h"

namespace pelko {
namespace {

// A headless machine that lets a test look at the plane at each retrace.
class WatchedPlatform : public HeadlessPlatform {
public:
    std::function<void(long, const uint8_t*)> onRetrace;
    void OnRetrace(RetraceKind kind) override {
        HeadlessPlatform::OnRetrace(kind);
        if (onRetrace && frame()) onRetrace(retraces(), frame()->plane);
    }
};

// Each glyph's top row is its character code, so texts can be read back; the space is blank.
std::array<uint8_t, 8192> CodeFont() {
    std::array<uint8_t, 8192> f{};
    for (int ch = 0; ch < 256; ++ch) f[ch * 14] = ch == ' ' ? 0 : static_cast<uint8_t>(ch);
    return f;
}

class TitleTest : public ::testing::Test {
protected:
    TitleTest() : game(platform) {
        SetLogicalScreen(d(), 1280, 350);
        d().frame.displayStart = 640;
        SetClipWindow(d(), 0, 0, 2000, 350);
        SetFont(d(), font.data(), 14);
    }
    Display& d() { return game.display; }
    int Px(int x, int y) { return ReadPixel(d(), x, y); }
    std::string ReadText(int x, int y, int n, int fg) {
        std::string s;
        for (int i = 0; i < n; ++i) {
            int code = 0;
            for (int k = 0; k < 8; ++k)
                if (Px(x + 8 * i + k, y) == fg) code |= 0x80 >> k;
            s += code == 0 ? ' ' : static_cast<char>(code);
        }
        return s;
    }
    long Lit() const {
        long n = 0;
        for (uint8_t p : game.display.plane) n += p != 0;
        return n;
    }
    WatchedPlatform platform;
    Game game;
    std::array<uint8_t, 8192> font = CodeFont();
};

TEST_F(TitleTest, ZoomInStartsAsAPointAndEndsAsTheWholeLogo) {
    long firstFrameLit = -1;
    int firstFramePixel = -1;
    platform.onRetrace = [&](long n, const uint8_t* plane) {
        if (n != 1) return;
        firstFrameLit = 0;
        for (int i = 0; i < kPlanePixels; ++i) firstFrameLit += plane[i] != 0;
        firstFramePixel = plane[133 * 1280 + 960];
    };
    PlayTitleZoomIn(game.display, game.title);
    EXPECT_EQ(platform.retraces(), 90);
    // Scale 0: every stroke collapses onto the centre, shown 640 columns right.
    EXPECT_EQ(firstFrameLit, 1);
    EXPECT_EQ(firstFramePixel, 10);

    // The logo stays at full size, upright, within its box.
    const TitleState& t = game.title;
    for (int i = 0; i < 42; ++i) {
        EXPECT_EQ(t.LogoScreenPoints[i], t.LogoPoints[i]);
        EXPECT_GE(t.LogoPoints[i].x, 64);
        EXPECT_LE(t.LogoPoints[i].x, 544);
        EXPECT_GE(t.LogoPoints[i].y, 95);
        EXPECT_LE(t.LogoPoints[i].y, 170);
    }
    for (int y = 95; y <= 170; ++y) EXPECT_EQ(Px(704, y), 10) << y;  // the P's stem
    for (int y = 0; y < 350; ++y)
        for (int x = 0; x < 1280; ++x)
            if (x < 704 || x > 1184 || y < 95 || y > 170) {
                ASSERT_EQ(Px(x, y), 0) << x << "," << y;
            }
}

TEST_F(TitleTest, TitleTextsStandAtTheirPlacesAndColours) {
    DrawTitleTexts(game.display);
    EXPECT_EQ(ReadText(832, 200, 28, 13), "A VECTOR GRAPHICS SIMULATION");
    EXPECT_EQ(ReadText(916, 220, 6, 13), "V 1.00");
    const std::string credit = ReadText(816, 290, 34, 7);
    EXPECT_NE(credit[0], ' ');
    EXPECT_NE(credit[32], ' ');
    EXPECT_EQ(credit[33], ' ');  // 33 characters
    EXPECT_EQ(ReadText(844, 330, 26, 9), "PLEASE WAIT...INITIALIZING");
}

TEST_F(TitleTest, ZoomOutLeavesATrailAndThenAClearScreen) {
    PlayTitleZoomIn(game.display, game.title);
    FillRows(d(), 0, 349, 0);
    const long start = platform.retraces();
    long trailLit = 0, firstFrameLit = 0;
    platform.onRetrace = [&](long n, const uint8_t*) {
        if (n == start + 1) firstFrameLit = Lit();
        if (n == start + 2 * 10) trailLit = Lit();  // ten frames in: six logos on screen
    };
    PlayTitleZoomOut(game.display, game.title);
    EXPECT_EQ(platform.retraces() - start, 78);
    EXPECT_GT(firstFrameLit, 0);
    EXPECT_GT(trailLit, firstFrameLit * 2);
    EXPECT_EQ(Lit(), 0);  // every frame of the trail is gone
}

TEST_F(TitleTest, BannerShowsFor120RetracesThenBlanks) {
    std::string shown;
    platform.onRetrace = [&](long n, const uint8_t*) {
        if (n == 60) shown = ReadText(915, 20, 11, 12);
    };
    ShowStartBanner(game.display);
    EXPECT_EQ(platform.retraces(), 120);
    EXPECT_EQ(shown, "GET READY !");
    EXPECT_EQ(Lit(), 0);
}

}  // namespace
}  // namespace pelko
