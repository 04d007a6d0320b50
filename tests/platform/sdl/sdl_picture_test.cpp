// The window's picture on SDL's dummy display (its software renderer, read back pixel by
// pixel): sharp scaling at sizes that are no whole multiple, whole multiples with black
// borders, the paused mark in the window's own pixels, and pictures made only when changed.
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <numeric>
#include <vector>

#include "display/display.h"
#include "platform/headless/headless_platform.h"
#include "platform/parts/paused_mark.h"
#include "platform/sdl/sdl_window.h"
#include "tests/platform/sdl/sdl_env.h"

namespace pelko {
namespace {

constexpr int kPlane = 65536 * 8, kRow = 1280;

// A plane with nothing drawn on it, in the standard palette (colour 15 is white).
struct Picture {
    std::vector<uint8_t> plane = std::vector<uint8_t>(kPlane, 0);
    uint8_t palette[16] = {0x00, 0x01, 0x02, 0x03, 0x04, 0x05, 0x14, 0x07,
                           0x38, 0x39, 0x3A, 0x3B, 0x3C, 0x3D, 0x3E, 0x3F};
    Frame frame;
    Picture() {
        frame.plane = plane.data();
        frame.palette = palette;
    }
    void Column(int x) {
        for (int y = 0; y < 350; ++y) plane[static_cast<size_t>(y) * kRow + x] = 15;
        ++frame.changes;
    }
    void Row(int y) {
        std::fill_n(plane.begin() + static_cast<long>(y) * kRow, 640, 15);
        ++frame.changes;
    }
};

struct Output {
    std::vector<uint32_t> pixels;
    int w = 0, h = 0;
    uint32_t at(int x, int y) const { return pixels[static_cast<size_t>(y) * w + x]; }
    int red(int x, int y) const { return (at(x, y) >> 16) & 0xFF; }
};

Output Shown(const SdlWindow& window) {
    Output o;
    o.pixels = window.ReadOutput(o.w, o.h);
    return o;
}

// The summed brightness of each stroke: `centre` is where stroke i lies in the output, `at`
// the brightness at output position p along the line that crosses the strokes.
template <typename Centre, typename At>
std::vector<int> StrokeWeights(int strokes, Centre centre, At at) {
    std::vector<int> weights;
    for (int i = 0; i < strokes; ++i) {
        const int c = centre(i);
        int sum = 0;
        for (int p = c - 4; p <= c + 4; ++p) sum += at(p);
        weights.push_back(sum);
    }
    return weights;
}

TEST(SharpScale, WholeMultiplesByPixelCopiesAndTheRestSmoothly) {
    // clang-format off
    struct Case {
        int w, h;
        SharpScale want;
    } cases[] = {
        {640, 350, {1, 1, false}},
        {640, 480, {1, 1, true}},
        {1280, 700, {2, 2, false}},
        {1280, 960, {2, 2, true}},
        {1000, 750, {1, 2, true}},
        {2560, 1920, {4, 5, true}},
        {320, 240, {1, 1, true}},  // smaller than the picture: smooth all the way
    };
    // clang-format on
    for (const Case& c : cases) EXPECT_EQ(SharpScaleFor(c.w, c.h), c.want) << c.w << " x " << c.h;
}

TEST(SdlPicture, AOnePixelStrokeComesOutEquallyStrongWhereverItLies) {
    SdlEnv env("dummy", "dummy");
    WindowOptions options;
    options.width = 1000;  // 1.5625 times across, 2.14 times down
    options.height = 750;
    SdlWindow window(options);
    ASSERT_TRUE(window.Open());
    Picture across, down;
    for (int x = 100; x < 420; x += 10) across.Column(x);  // 32 strokes at every phase of the scale
    for (int y = 20; y < 330; y += 10) down.Row(y);        // 31 strokes
    const PictureRect fit = FitPicture(1000, 750);
    const double sx = fit.w / 640.0, sy = fit.h / 350.0;

    window.Present(across.frame);
    Output o = Shown(window);
    ASSERT_EQ(o.w, 1000);
    std::vector<int> w = StrokeWeights(
        32, [&](int i) { return fit.x + static_cast<int>((100 + 10 * i + 0.5) * sx); },
        [&](int p) { return o.red(p, 375); });
    auto [lo, hi] = std::minmax_element(w.begin(), w.end());
    const double mean = std::accumulate(w.begin(), w.end(), 0.0) / w.size();
    // Pixel copies alone would make strokes one or two pixels wide, a third off the mean either
    // way. Scaled by the processor (the dummy display has no GPU), each output pixel is the
    // mean of what it covers, and every stroke weighs the same to a rounding.
    EXPECT_NEAR(mean, 255 * sx, 255 * sx * 0.01);
    EXPECT_LE(*hi - *lo, 3) << "weights from " << *lo << " to " << *hi;

    window.Present(down.frame);
    o = Shown(window);
    w = StrokeWeights(
        31, [&](int i) { return fit.y + static_cast<int>((20 + 10 * i + 0.5) * sy); },
        [&](int p) { return o.red(500, p); });
    std::tie(lo, hi) = std::minmax_element(w.begin(), w.end());
    const double meanDown = std::accumulate(w.begin(), w.end(), 0.0) / w.size();
    EXPECT_NEAR(meanDown, 255 * sy, 255 * sy * 0.01);
    EXPECT_LE(*hi - *lo, 3) << "weights from " << *lo << " to " << *hi;
    // Two copies of each row, then a little more: every stroke has a fully lit row at its middle.
    for (int i = 0; i < 31; ++i) {
        const int c = fit.y + static_cast<int>((20 + 10 * i + 0.5) * sy);
        int brightest = 0;
        for (int p = c - 2; p <= c + 2; ++p) brightest = std::max(brightest, o.red(500, p));
        EXPECT_GE(brightest, 250) << "stroke " << i;
    }
}

// The renderer's way, as with a GPU: pixel copies into a target texture of whole multiples,
// then the renderer's smooth scaling; the strokes keep within a tenth of their mean weight.
TEST(SdlPicture, TheRenderersSharpScalingKeepsStrokesNearlyEven) {
    SdlEnv env("dummy", "dummy");
    WindowOptions options;
    options.width = 1000;
    options.height = 750;
    SdlWindow window(options);
    ASSERT_TRUE(window.Open());
    window.ScaleWithRenderer();
    Picture down;
    for (int y = 20; y < 330; y += 10) down.Row(y);
    const PictureRect fit = FitPicture(1000, 750);
    const double sy = fit.h / 350.0;
    window.Present(down.frame);
    const Output o = Shown(window);
    ASSERT_EQ(o.h, 750);
    const std::vector<int> w = StrokeWeights(
        31, [&](int i) { return fit.y + static_cast<int>((20 + 10 * i + 0.5) * sy); },
        [&](int p) { return o.red(500, p); });
    auto [lo, hi] = std::minmax_element(w.begin(), w.end());
    const double mean = std::accumulate(w.begin(), w.end(), 0.0) / w.size();
    EXPECT_NEAR(mean, 255 * sy, 255 * sy * 0.05);
    EXPECT_LE(*hi - mean, mean * 0.1) << "weights from " << *lo << " to " << *hi;
    EXPECT_LE(mean - *lo, mean * 0.1) << "weights from " << *lo << " to " << *hi;
    // Copied twice before the smooth step: every stroke has a fully lit row at its middle.
    for (int i = 0; i < 31; ++i) {
        const int c = fit.y + static_cast<int>((20 + 10 * i + 0.5) * sy);
        int brightest = 0;
        for (int p = c - 2; p <= c + 2; ++p) brightest = std::max(brightest, o.red(500, p));
        EXPECT_GE(brightest, 250) << "stroke " << i;
    }
}

TEST(SdlPicture, WholeMultiplesOnlyShowCrispColumnsInBlackBorders) {
    SdlEnv env("dummy", "dummy");
    WindowOptions options;
    options.width = 1200;
    options.height = 1000;
    options.integerScale = true;
    SdlWindow window(options);
    ASSERT_TRUE(window.Open());
    Picture p;
    std::fill(p.plane.begin(), p.plane.begin() + 350 * kRow, 1);  // blue everywhere, so borders show
    p.Column(7);
    window.Present(p.frame);
    const Output o = Shown(window);
    ASSERT_EQ(o.w, 1200);
    ASSERT_EQ(o.h, 1000);
    const PictureRect fit = FitPicture(1200, 1000, true);
    ASSERT_EQ(fit, (PictureRect{280, 260, 640, 480}));
    EXPECT_EQ(o.at(10, 10), 0xFF000000u);
    EXPECT_EQ(o.at(fit.x - 1, 500), 0xFF000000u);
    EXPECT_EQ(o.at(fit.x + fit.w, 500), 0xFF000000u);
    EXPECT_EQ(o.at(700, fit.y - 1), 0xFF000000u);
    EXPECT_EQ(o.at(700, fit.y + fit.h), 0xFF000000u);
    EXPECT_EQ(o.at(fit.x, 500), 0xFF0000AAu);
    // Once across: the column is one output column of full white between blue neighbours.
    EXPECT_EQ(o.at(fit.x + 7, 500), 0xFFFFFFFFu);
    EXPECT_EQ(o.at(fit.x + 6, 500), 0xFF0000AAu);
    EXPECT_EQ(o.at(fit.x + 8, 500), 0xFF0000AAu);
}

TEST(SdlPicture, ThePausedMarkIsDrawnInTheWindowNeverInThePlane) {
    SdlEnv env("dummy", "dummy");
    WindowOptions options;
    options.width = 1280;
    options.height = 700;
    SdlWindow window(options);
    ASSERT_TRUE(window.Open());
    Picture p;
    std::fill(p.plane.begin(), p.plane.begin() + 350 * kRow, 15);
    const std::vector<uint8_t> before = p.plane;
    window.Present(p.frame, true);
    Output o = Shown(window);
    const PictureRect fit = FitPicture(1280, 700);
    const MarkRect m = PausedMarkRect();
    // The middle of display pixel (x, y) in the window.
    auto shown = [&](int x, int y) {
        return o.at(fit.x + (2 * x + 1) * fit.w / 1280, fit.y + (2 * y + 1) * fit.h / 700);
    };
    EXPECT_EQ(shown(m.x + 4, m.y + 4), kMarkGround);
    // The frame, two display pixels wide, shows as a white line at its place.
    int brightest = 0;
    for (int x = fit.x + m.x * fit.w / 640 - 2; x <= fit.x + (m.x + 2) * fit.w / 640 + 2; ++x)
        brightest = std::max(brightest, o.red(x, fit.y + (m.y + m.h / 2) * fit.h / 350));
    EXPECT_EQ(brightest, 0xFF);
    EXPECT_EQ(shown(10, 10), 0xFF7F7F7Fu);  // white, dimmed
    EXPECT_EQ(p.plane, before);
    // Let go, the picture is whole again.
    window.Present(p.frame, false);
    o = Shown(window);
    EXPECT_EQ(shown(m.x + 4, m.y + 4), 0xFFFFFFFFu);
    EXPECT_EQ(shown(10, 10), 0xFFFFFFFFu);
}

TEST(SdlPicture, AChangeOfAFewRowsPaintsTheSameWindowAsAWholePaint) {
    SdlEnv env("dummy", "dummy");
    WindowOptions options;
    options.width = 1000;
    options.height = 750;
    SdlWindow window(options);
    ASSERT_TRUE(window.Open());
    Picture p;
    for (int x = 100; x < 420; x += 10) p.Column(x);
    window.Present(p.frame);
    p.Row(200);  // a white row across the strokes: only the window rows made from it change
    window.Present(p.frame);
    const Output changed = Shown(window);
    const PictureRect fit = FitPicture(1000, 750);
    const int y = fit.y + static_cast<int>((200 + 0.5) * fit.h / 350.0);
    EXPECT_EQ(changed.at(fit.x + 50, y), 0xFFFFFFFFu);       // the new row, between two strokes
    EXPECT_EQ(changed.at(fit.x + 50, y - 20), 0xFF000000u);  // above it, still black there
    window.Invalidate();                                     // the whole window painted again from the same picture
    window.Present(p.frame);
    const Output whole = Shown(window);
    ASSERT_EQ(changed.w, whole.w);
    EXPECT_EQ(changed.pixels, whole.pixels);
}

TEST(SdlPicture, APictureIsMadeAndPaintedOnlyWhenSomethingChanged) {
    SdlEnv env("dummy", "dummy");
    SdlWindow window;
    ASSERT_TRUE(window.Open());
    Picture p, other;
    window.Present(p.frame);
    EXPECT_EQ(window.uploads(), 1);
    EXPECT_EQ(window.paints(), 1);
    for (int i = 0; i < 5; ++i) window.Present(p.frame);  // unchanged: nothing at all
    EXPECT_EQ(window.uploads(), 1);
    EXPECT_EQ(window.paints(), 1);
    p.Column(3);  // the drawing operations move the count
    window.Present(p.frame);
    EXPECT_EQ(window.uploads(), 2);
    EXPECT_EQ(window.paints(), 2);
    window.Invalidate();  // exposed or resized: painted again, from the picture it has
    window.Present(p.frame);
    EXPECT_EQ(window.uploads(), 2);
    EXPECT_EQ(window.paints(), 3);
    window.Present(p.frame, true);  // the paused mark comes ...
    window.Present(p.frame, true);
    window.Present(p.frame, false);  // ... and goes
    EXPECT_EQ(window.uploads(), 4);
    window.Present(other.frame);  // another frame at the same count is another picture
    EXPECT_EQ(window.uploads(), 5);
    EXPECT_EQ(window.paints(), 6);
}

// The window makes again only the rows that show plane rows the display wrote since its last
// picture, across the display start's wrap onto the next plane row too, and the result is the
// window a whole picture makes.
TEST(SdlPicture, OnlyTheRowsTheDisplayWroteAreMadeAgainAndTheyMatchAWholePicture) {
    SdlEnv env("dummy", "dummy");
    WindowOptions options;
    options.width = 1000;
    options.height = 750;
    SdlWindow window(options);
    ASSERT_TRUE(window.Open());
    HeadlessPlatform machine;
    Display d(machine);
    SetLogicalScreen(d, 1280, 350);
    SetDisplayStart(d, 700, 0);  // display row r shows plane row r from 700, then row r + 1
    for (int x = 700; x < 1900; x += 10) DrawLine(d, kReplace, 9, x, 0, x, 340);
    window.Present(d.frame);
    const Output before = Shown(window);
    DrawLine(d, kReplace, 15, 1282, 20, 1288, 20);  // plane row 21, shown at display columns 582..588 of row 20
    DrawLine(d, kXor, 14, 700, 300, 1339, 300);
    window.Present(d.frame);
    const Output changed = Shown(window);
    const PictureRect fit = FitPicture(1000, 750);
    auto at = [&](const Output& o, int j, int r) {
        return o.at(fit.x + static_cast<int>((j + 0.5) * fit.w / 640.0),
                    fit.y + static_cast<int>((r + 0.5) * fit.h / 350.0));
    };
    EXPECT_EQ(at(before, 585, 20), 0xFF000000u);
    EXPECT_EQ(at(changed, 585, 20), 0xFFFFFFFFu);
    EXPECT_EQ(at(changed, 3, 300), 0xFFFFFF55u);  // the yellow row
    window.Present(d.frame, true);                // the paused mark makes the whole picture again ...
    window.Present(d.frame, false);               // ... and so does its going
    const Output whole = Shown(window);
    ASSERT_EQ(changed.w, whole.w);
    EXPECT_EQ(changed.pixels, whole.pixels);
}

}  // namespace
}  // namespace pelko
