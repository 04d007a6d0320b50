// The pictures the game draws once at start-up in the hidden left half of the plane and then
// places with PutImage: bunkers, fuel tank, the planet saucer, the map's hunter, the sixteen
// planets and the sun.
// Every planet picture is line art over a disc in colour 8, which the screen shows black but
// which the map flight reads back to know that the ship is over a planet.
#include "display/pictures.h"

#include <cmath>

#include "common/numeric.h"

namespace pelko {

namespace {

// Vertical offsets of circle points are squeezed so that circles look round at 640 x 350.
// A pixel position in the sprite box.
struct Pt {
    int x = 0, y = 0;
};

constexpr double kAspectFactor = 0.703125;
constexpr int kBoxCentreX = 48, kBoxCentreY = 32;

// Angle k of N steps round a circle, in single precision like the original arithmetic:
// the full turn is held as a single, and so is the quotient.
float Step(int k, int n) {
    const float twoPi = static_cast<float>(8.0 * std::atan(1.0));
    return static_cast<float>(k * static_cast<double>(twoPi) / n);
}

// A point of radius r at angle t around the box centre.
Pt P(float t, float r) {
    return {RoundHalfEven(static_cast<double>(r) * std::cos(static_cast<double>(t)) + kBoxCentreX),
            RoundHalfEven(static_cast<double>(r) * std::sin(static_cast<double>(t)) * kAspectFactor + kBoxCentreY)};
}

// A point whose x and y come from different angles and radii (the tilted figures).
Pt M(float tx, float ty, float rx, float ry) {
    return {RoundHalfEven(static_cast<double>(rx) * std::cos(static_cast<double>(tx)) + kBoxCentreX),
            RoundHalfEven(static_cast<double>(ry) * std::sin(static_cast<double>(ty)) * kAspectFactor + kBoxCentreY)};
}

constexpr Pt kCentre{kBoxCentreX, kBoxCentreY};

// Draws one picture's lines in its colour, always with replace.
struct Pen {
    Display& d;
    int colour;
    void Line(Pt a, Pt b) const { DrawLine(d, kReplace, colour, a.x, a.y, b.x, b.y); }
    void Line(int x1, int y1, int x2, int y2) const { DrawLine(d, kReplace, colour, x1, y1, x2, y2); }
};

// Captures a small sprite and removes it again by putting it back with XOR.
void CaptureSprite(Display& d, int x1, int y1, int x2, int y2, ImageBuffer& out) {
    GetImage(d, 15, x1, y1, x2, y2, out);
    PutImage(d, kXor, x1, y1, out);
}

void MakeSmallSprites(Display& d, Pictures& p) {
    // The standing bunker: a trapezoid on a flat base with a square hatch on top; the inside
    // is colour 1, invisible but non-zero for the shots' pixel tests.
    Pen red{d, 12};
    red.Line(18, 4, 24, 10);
    red.Line(24, 10, 0, 10);
    red.Line(0, 10, 6, 4);
    red.Line(10, 1, 14, 1);
    red.Line(14, 1, 14, 4);
    red.Line(10, 4, 10, 1);
    red.Line(6, 4, 10, 4);
    red.Line(14, 4, 18, 4);
    FloodFill(d, kReplace, 1, 12, 5);
    red.Line(6, 4, 18, 4);
    CaptureSprite(d, 0, 1, 24, 10, p.BunkerUpImage);

    // The hanging bunker: the same shape upside down.
    red.Line(1, 1, 24, 1);
    red.Line(24, 1, 18, 7);
    red.Line(6, 7, 0, 1);
    red.Line(10, 7, 10, 10);
    red.Line(10, 10, 14, 10);
    red.Line(14, 10, 14, 7);
    red.Line(6, 7, 10, 7);
    red.Line(14, 7, 18, 7);
    FloodFill(d, kReplace, 1, 12, 5);
    red.Line(18, 7, 6, 7);
    CaptureSprite(d, 0, 1, 24, 10, p.BunkerDownImage);

    // The fuel tank: a rectangle outline.
    Pen blue{d, 9};
    blue.Line(0, 5, 16, 5);
    blue.Line(16, 5, 16, 10);
    blue.Line(16, 10, 0, 10);
    blue.Line(0, 10, 0, 5);
    CaptureSprite(d, 0, 5, 16, 10, p.FuelTankImage);

    // The planet saucer: a flat hexagonal body on four legs with yellow feet.
    Pen cyan{d, 3};
    cyan.Line(9, 10, 14, 10);
    cyan.Line(9, 10, 8, 11);
    cyan.Line(14, 10, 15, 11);
    cyan.Line(9, 12, 14, 12);
    cyan.Line(9, 12, 8, 11);
    cyan.Line(14, 12, 15, 11);
    cyan.Line(11, 10, 9, 8);
    cyan.Line(12, 10, 14, 8);
    cyan.Line(11, 12, 9, 14);
    cyan.Line(12, 12, 14, 14);
    PlotPixel(d, kReplace, 14, 9, 8);
    PlotPixel(d, kReplace, 14, 14, 8);
    PlotPixel(d, kReplace, 14, 9, 14);
    PlotPixel(d, kReplace, 14, 14, 14);
    CaptureSprite(d, 8, 8, 15, 14, p.PlanetSaucerImage);

    // The map's hunter: an elongated hexagon with a cyan centre line and yellow ends.
    red.Line(8, 0, 14, 0);
    red.Line(8, 4, 14, 4);
    red.Line(8, 0, 0, 2);
    red.Line(8, 4, 0, 2);
    red.Line(14, 0, 21, 2);
    red.Line(14, 4, 21, 2);
    DrawLine(d, kReplace, 14, 4, 2, 17, 2);
    DrawLine(d, kReplace, 3, 6, 2, 15, 2);
    CaptureSprite(d, 0, 0, 21, 4, p.HunterImage);
}

// The sprite box: black, with a solid hidden disc of colour 8 (outline included).
void PrepareSpriteBox(Display& d) {
    SetClipWindow(d, 0, 0, 97, 65);
    FillClipWindow(d, kReplace, 0);
    DrawEllipse(d, kReplace, 14, kBoxCentreX, kBoxCentreY, 32, 25);
    FloodFill(d, kReplace, 8, kBoxCentreX, kBoxCentreY);
    DrawEllipse(d, kReplace, 8, kBoxCentreX, kBoxCentreY, 32, 25);
}

void DrawSun(Display& d) {
    Pen pen{d, 14};
    for (int a = 1; a <= 18; ++a) {
        const Pt A = P(Step(a, 16), 35);
        pen.Line(A, P(Step(a + 1, 16), 45));
        pen.Line(A, P(Step(a + 7, 16), 45));
    }
}

// Planet picture n (1..16) in the prepared box.
void DrawPlanet(Display& d, int n) {
    static constexpr int kColours[17] = {0, 11, 6, 13, 12, 11, 6, 13, 12, 11, 6, 13, 12, 11, 6, 13, 12};
    const Pen pen{d, kColours[n]};
    switch (n) {
        case 1: {  // an outward spiral
            float r = 2;
            for (int a = 1; a <= 55; ++a) {
                r = r + 0.7f;
                pen.Line(P(Step(a, 16), r), P(Step(a + 1, 16), r));
            }
            break;
        }
        case 2: {  // rays between an outward and an inward spiral
            float r1 = 1, r2 = 45;
            for (int a = 1; a <= 50; ++a) {
                r1 = r1 + 0.7f;
                r2 = r2 - 0.7f;
                pen.Line(P(Step(a, 16), r1), P(Step(a + 1, 16), r2));
            }
            break;
        }
        case 3:  // a 16-gon with every corner joined to one off-centre point
            for (int a = 1; a <= 50; ++a) {
                pen.Line({68, 42}, P(Step(a, 16), 38));
                pen.Line(P(Step(a + 1, 16), 38), P(Step(a, 16), 38));
            }
            break;
        case 4:  // short strokes round a circle, fanned to two points
            for (int a = 1; a <= 18; ++a) {
                const Pt A = P(Step(a, 16), 38);
                const Pt B = M(Step(a + 1, 16), Step(a, 16), 38, 38);
                pen.Line({28, 42}, A);
                pen.Line(B, A);
                pen.Line(B, {68, 22});
            }
            break;
        case 5:  // a heptagon with a seven-pointed star inside
            for (int a = 1; a <= 9; ++a) {
                pen.Line(P(Step(a + 3, 7), 38), P(Step(a + 1, 7), 38));
                pen.Line(P(Step(a, 7), 38), P(Step(a + 1, 7), 38));
            }
            break;
        case 6:  // a pinwheel of bent spokes
            for (int a = 1; a <= 10; ++a) {
                const Pt A = P(Step(a, 8), 38);
                const Pt B = M(Step(a, 8), Step(a + 1, 8), 38, 38);
                pen.Line(A, B);
                pen.Line(kCentre, B);
            }
            break;
        case 7:  // two squares in an eight-pointed star, with spokes
            for (int a = 1; a <= 10; ++a) {
                const Pt A = P(Step(a, 8), 38);
                const Pt B = P(Step(a + 2, 8), 38);
                pen.Line(A, B);
                pen.Line(kCentre, B);
            }
            break;
        case 8: {  // a tilted inward spiral
            float r1 = 35, r2 = 44;
            for (int a = 1; a <= 80; ++a) {
                r1 = r1 - 0.4f;
                r2 = r2 - 0.4f;
                pen.Line(M(Step(a, 16), Step(a + 1, 16), r2, r1), M(Step(a + 1, 16), Step(a + 2, 16), r2, r1));
            }
            break;
        }
        case 9: {  // five nested tilted decagons
            float r1 = 35, r2 = 44;
            for (int pass = 1; pass <= 5; ++pass) {
                r1 = r1 - 6;
                r2 = r2 - 6;
                for (int i = 1; i <= 22; ++i)
                    pen.Line(M(Step(i, 10), Step(i + 1, 10), r2, r1), M(Step(i + 1, 10), Step(i + 2, 10), r2, r1));
            }
            break;
        }
        case 10: {  // a bow-tie of skewed chords and spokes
            const float r = 38;
            for (int a = 1; a <= 22; ++a) {
                const Pt A = M(Step(a, 10), Step(a + 1, 10), r, r);
                const Pt B = M(Step(a - 1, 10), Step(a - 2, 10), r, r);
                pen.Line(A, B);
                pen.Line(kCentre, A);
                pen.Line(kCentre, B);
            }
            break;
        }
        case 11: {  // nested zig-zag rings
            float r1 = 35, r2 = 44;
            for (int pass = 1; pass <= 4; ++pass) {
                r1 = r1 - 10;
                r2 = r2 - 10;
                for (int i = 1; i <= 22; ++i) pen.Line(P(Step(i, 10), r1), P(Step(i + 1, 10), r2));
            }
            break;
        }
        case 12:  // a ten-pointed star ring with spokes
            for (int a = 1; a <= 12; ++a) {
                const Pt A = P(Step(a, 10), 25);
                const Pt B = P(Step(a - 1, 10), 34);
                const Pt D = P(Step(a + 1, 10), 34);
                pen.Line(A, B);
                pen.Line(A, D);
                pen.Line(B, kCentre);
            }
            break;
        case 13:  // five overlapping triangles
            for (int a = 1; a <= 5; ++a) {
                const Pt A = P(Step(a, 5), 10);
                const Pt B = P(Step(a + 1, 5), 30);
                const Pt D = P(Step(a + 2, 5), 35);
                pen.Line(A, B);
                pen.Line(A, D);
                pen.Line(B, D);
            }
            break;
        case 14: {  // two nested hexagrams and a dot at the centre
            float r = 40;
            for (int o = 0; o <= 10; o += 5) {
                for (int b = 0; b <= 30; b += 5) {
                    const int k = b + o;
                    const Pt A = P(Step(k, 30), r);
                    const Pt B = P(Step(k + 10, 30), r);
                    const Pt C = P(Step(k + 20, 30), r);
                    pen.Line(A, B);
                    pen.Line(B, C);
                    pen.Line(C, A);
                }
                r = r - 20;
            }
            break;
        }
        case 15: {  // two sets of parallel chords: a lattice ball
            const float r = 35;
            for (int a = 0; a <= 6; ++a) {
                pen.Line(P(Step(1 - a, 20), r), P(Step(a + 11, 20), r));
                pen.Line(P(Step(6 - a, 20), r), P(Step(a + 16, 20), r));
                pen.Line(P(Step(a + 1, 20), r), P(Step(11 - a, 20), r));
                pen.Line(P(Step(a + 6, 20), r), P(Step(16 - a, 20), r));
            }
            break;
        }
        case 16:  // a burst of rays from a point above and left of the centre
            for (int a = 1; a <= 23; a += 2) {
                pen.Line({41, 28}, P(Step(a, 24), 38));
                pen.Line({41, 28}, P(Step(a + 3, 24), 28));
            }
            break;
        default:
            break;
    }
}

}  // namespace

void MakePictures(Display& d, Pictures& p) {
    MakeSmallSprites(d, p);
    PrepareSpriteBox(d);
    DrawSun(d);
    GetImage(d, 15, 0, 0, 96, 64, p.SunImage);
    for (int n = 1; n <= 16; ++n) {
        PrepareSpriteBox(d);
        DrawPlanet(d, n);
        GetImage(d, 15, 0, 0, 96, 64, p.PlanetImage[n]);
    }
    // One more preparation: the box is left holding a hidden disc, the clip window at the box.
    PrepareSpriteBox(d);
}

}  // namespace pelko
