// The title: the game's name drawn in strokes spins in while it grows, the title texts appear
// under it, and after the instructions the name zooms away to the top leaving a short trail,
// before "GET READY !".
#include "presentation/title.h"

#include <string>

namespace pelko {

namespace {

// The logo, in point order: x, y and the pen flag (1 = a stroke from this point to the next).
// It writes PELKO in letters 80 pixels wide and 75 high, with a small ship resting in the L.
struct LogoRecord {
    int x, y, pen;
};
// clang-format off
constexpr LogoRecord kLogo[42] = {
    // P: the stem, then the bowl with bevelled corners.
    {64, 170, 1}, {64, 95, 1}, {128, 95, 1}, {140, 101, 1}, {144, 111, 1},
    {144, 117, 1}, {140, 127, 1}, {128, 133, 1}, {64, 133, 0},
    // E: top, stem and foot in one stroke, then the middle bar.
    {244, 95, 1}, {164, 95, 1}, {164, 170, 1}, {244, 170, 0},
    {164, 132, 1}, {228, 132, 0},
    // L, its foot turned up at the end.
    {264, 95, 1}, {264, 170, 1}, {344, 170, 1}, {344, 162, 0},
    // The ship, climbing to the right, in the corner of the L.
    {326, 108, 1}, {300, 124, 1}, {316, 138, 1}, {326, 108, 0},
    // K: the stem, the upper arm, the lower leg.
    {364, 95, 1}, {364, 170, 0},
    {444, 95, 1}, {364, 140, 0},
    {388, 127, 1}, {444, 170, 0},
    // O: a rounded rectangle.
    {480, 95, 1}, {528, 95, 1}, {540, 100, 1}, {544, 112, 1}, {544, 153, 1}, {540, 165, 1},
    {528, 170, 1}, {480, 170, 1}, {468, 165, 1}, {464, 153, 1}, {464, 112, 1}, {468, 100, 1},
    {480, 95, 0},
};
// clang-format on

constexpr int kLogoColour = 10;

void LoadLogo(TitleState& t) {
    for (int i = 0; i < 42; ++i) {
        t.LogoPoints[i] = {kLogo[i].x, kLogo[i].y};
        t.LogoPens[i] = kLogo[i].pen;
    }
    TransformRecord& r = t.transform;
    r.angle = 0;
    r.centreX = 320;
    r.centreY = 133;
    r.offsetX = 0;
    r.offsetY = 0;
    r.scaleX = r.scaleY = 100;
    r.count = 42;
    r.source = t.LogoPoints.data();
    r.destination = t.LogoScreenPoints.data();
}

// Strokes of the transformed logo, 640 columns right: the window shows columns 640..1279.
void StrokeLogo(Display& d, const TitleState& t, int colour) {
    for (int i = 0; i <= 40; ++i) {
        if (t.LogoPens[i] == 0) continue;
        const Point& a = t.LogoScreenPoints[i];
        const Point& b = t.LogoScreenPoints[i + 1];
        DrawLine(d, kReplace, colour, a.x + 640, a.y, b.x + 640, b.y);
    }
}

void DrawLogo(Display& d, const TitleState& t) { StrokeLogo(d, t, kLogoColour); }
void EraseLogo(Display& d, const TitleState& t) { StrokeLogo(d, t, 0); }

void SetZoom(TransformRecord& r, int scale, int angle, int offsetY) {
    r.scaleX = r.scaleY = scale;
    r.angle = angle;
    r.offsetY = offsetY;
}

}  // namespace

void PlayTitleZoomIn(Display& d, TitleState& t) {
    LoadLogo(t);
    // The logo turns almost a full turn while it grows from a point to 88 percent.
    for (int s = 0; s <= 352; s += 8) {
        SetZoom(t.transform, s / 4, s, 0);
        TransformPoints(t.transform);
        DrawLogo(d, t);
        WaitRetrace(d, 2);
        EraseLogo(d, t);
    }
    // Then it snaps to full size, upright, and stays.
    SetZoom(t.transform, 100, 0, 0);
    TransformPoints(t.transform);
    DrawLogo(d, t);
}

void DrawTitleTexts(Display& d) {
    DrawText(d, kReplace, "A VECTOR GRAPHICS SIMULATION", 832, 200, 13, 0, 8);
    DrawText(d, kReplace, "V 1.00", 916, 220, 13, 0, 8);
    DrawText(d, kReplace, "PROGRAMMED BY THE PELKO WORKSHOP.", 816, 290, 7, 0, 8);
    DrawText(d, kReplace, "PLEASE WAIT...INITIALIZING", 844, 330, 9, 0, 8);
}

void PlayTitleZoomOut(Display& d, TitleState& t) {
    TransformRecord& r = t.transform;
    // The plane was cleared: the full-size logo of the last transform comes back first.
    r.angle = 0;
    DrawLogo(d, t);
    // It shrinks towards the top; each frame erases the one drawn five frames earlier. The
    // erasing is plain black, so where an older frame crosses a newer one, gaps remain.
    for (int o = 100; o >= 1; o -= 3) {
        SetZoom(r, o, 0, o - 100);
        TransformPoints(r);
        DrawLogo(d, t);
        if (o < 86) {
            SetZoom(r, o + 15, 0, o - 85);
            TransformPoints(r);
            EraseLogo(d, t);
        }
        WaitRetrace(d, 2);
    }
    // The last five frames of the trail go one by one.
    for (int o = 13; o >= 1; o -= 3) {
        SetZoom(r, o, 0, o - 100);
        TransformPoints(r);
        EraseLogo(d, t);
        WaitRetrace(d, 2);
    }
}

void ShowStartBanner(Display& d) {
    DrawText(d, kReplace, "GET READY !", 915, 20, 12, 0, 8);
    WaitRetrace(d, 120);
    DrawText(d, kReplace, std::string(11, ' '), 915, 20, 12, 0, 8);
}

}  // namespace pelko
