// Drawing the game's icon for each size: the planet picture's disc, squares and spokes and the
// ship's triangle and flame, laid out on the unit square and drawn either a whole pixel a line
// (small sizes, where smoothing would blur the ship away) or with smooth edges, and written as
// an SVG picture from the same shapes.
#include "icon_art.h"

#include <png.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <sstream>

namespace pelko {

namespace {

struct Vec {
    double x = 0, y = 0;
};
Vec operator+(Vec a, Vec b) { return {a.x + b.x, a.y + b.y}; }
Vec operator-(Vec a, Vec b) { return {a.x - b.x, a.y - b.y}; }
Vec operator*(double k, Vec a) { return {k * a.x, k * a.y}; }
double Dot(Vec a, Vec b) { return a.x * b.x + a.y * b.y; }
double Cross(Vec a, Vec b) { return a.x * b.y - a.y * b.x; }

struct Rgb {
    uint8_t r, g, b;
};
// The game's colours as its palette shows them.
constexpr Rgb kBlack{0, 0, 0};               // colour 8, the planet's hidden disc, shown black
constexpr Rgb kMagenta{0xFF, 0x55, 0xFF};    // colour 13, planet 7's lines
constexpr Rgb kLightBlue{0x55, 0x55, 0xFF};  // colour 9, the ship
constexpr Rgb kLightRed{0xFF, 0x55, 0x55};   // colour 12, the flame

// One shape of the picture, in units of the icon's side (y down, as on the screen).
struct Shape {
    enum Kind { kDisc, kLine, kFilledTriangle } kind;
    Vec a, b, c;        // disc: centre a; line: a to b; triangle: a, b, c
    double radius = 0;  // the disc's
    Rgb colour;
};

Vec Polar(Vec centre, double radius, double degrees) {
    const double t = degrees * std::acos(-1.0) / 180.0;
    return {centre.x + radius * std::cos(t), centre.y + radius * std::sin(t)};
}

// The picture, back to front. Planet 7 of the game: eight points round a hidden disc (the
// disc 0.87 of their radius), each joined to the point two further on (two squares) and to the
// centre (the spokes). The ship as the heading tables make it: the nose on a circle round the
// ship, the rear corners 135 degrees either side of it, the flame's point straight behind at
// 1.25 times the radius, joined to both rear corners; here at heading 70 of 80, flying up and
// to the right, away from the planet.
std::vector<Shape> Scene(IconDetail detail) {
    const bool tiny = detail == IconDetail::kTiny;
    const Vec planet{0.32, 0.68};
    const double star = 0.30;
    const Vec ship{0.69, 0.31};
    const double shipRadius = tiny ? 0.29 : 0.27;
    const double heading = 70 * 360.0 / 80;

    std::vector<Shape> shapes;
    shapes.push_back({Shape::kDisc, planet, {}, {}, 0.87 * star, kBlack});
    Vec points[8];
    for (int k = 0; k < 8; ++k) points[k] = Polar(planet, star, 45.0 * (k + 1));
    for (int k = 0; k < 8; ++k) {
        // The tiny icon keeps the square whose sides run along the pixels.
        if (tiny && k % 2 == 1) continue;
        shapes.push_back({Shape::kLine, points[k], points[(k + 2) % 8], {}, 0, kMagenta});
    }
    if (detail == IconDetail::kFull)
        for (const Vec& p : points) shapes.push_back({Shape::kLine, planet, p, {}, 0, kMagenta});

    const Vec nose = Polar(ship, shipRadius, heading);
    const Vec rearA = Polar(ship, shipRadius, heading + 225);
    const Vec rearB = Polar(ship, shipRadius, heading + 135);
    const Vec exhaust = Polar(ship, 1.25 * shipRadius, heading + 180);
    // The sky inside the ship is black, over the planet's lines too, as the ship reads on the
    // screen.
    shapes.push_back({Shape::kFilledTriangle, nose, rearA, rearB, 0, kBlack});
    shapes.push_back({Shape::kLine, exhaust, rearA, {}, 0, kLightRed});
    shapes.push_back({Shape::kLine, exhaust, rearB, {}, 0, kLightRed});
    shapes.push_back({Shape::kLine, nose, rearA, {}, 0, kLightBlue});
    shapes.push_back({Shape::kLine, rearA, rearB, {}, 0, kLightBlue});
    shapes.push_back({Shape::kLine, rearB, nose, {}, 0, kLightBlue});
    return shapes;
}

// The width of the lines of a smooth icon, in pixels.
double LineWidth(int size) { return std::max(1.0, size / 40.0); }

bool InTriangle(Vec p, const Shape& s) {
    const double d1 = Cross(s.b - s.a, p - s.a), d2 = Cross(s.c - s.b, p - s.b), d3 = Cross(s.a - s.c, p - s.c);
    return (d1 >= 0 && d2 >= 0 && d3 >= 0) || (d1 <= 0 && d2 <= 0 && d3 <= 0);
}

double DistanceToSegment(Vec p, Vec a, Vec b) {
    const Vec ab = b - a;
    const double t = std::clamp(Dot(p - a, ab) / Dot(ab, ab), 0.0, 1.0);
    const Vec q = a + t * ab - p;
    return std::sqrt(Dot(q, q));
}

// Whether a shape covers point p (in pixels), its lines `width` pixels wide.
bool Covers(const Shape& s, Vec p, double width) {
    switch (s.kind) {
        case Shape::kDisc:
            return Dot(p - s.a, p - s.a) <= s.radius * s.radius;
        case Shape::kLine:
            return DistanceToSegment(p, s.a, s.b) <= width / 2;
        case Shape::kFilledTriangle:
            return InTriangle(p, s);
    }
    return false;
}

Shape InPixels(Shape s, int size) {
    s.a = static_cast<double>(size) * s.a;
    s.b = static_cast<double>(size) * s.b;
    s.c = static_cast<double>(size) * s.c;
    s.radius *= size;
    return s;
}

// Smooth: each pixel is the mean of 8 x 8 samples, each taking the colour of the front-most
// shape over it.
std::vector<uint8_t> DrawSmooth(const std::vector<Shape>& shapes, int size) {
    constexpr int kSamples = 8;
    const double width = LineWidth(size);
    std::vector<uint8_t> out(static_cast<size_t>(size) * size * 4, 0);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            int covered = 0, r = 0, g = 0, b = 0;
            for (int sy = 0; sy < kSamples; ++sy)
                for (int sx = 0; sx < kSamples; ++sx) {
                    const Vec p{x + (sx + 0.5) / kSamples, y + (sy + 0.5) / kSamples};
                    const Shape* front = nullptr;
                    for (const Shape& s : shapes)
                        if (Covers(s, p, width)) front = &s;
                    if (!front) continue;
                    ++covered;
                    r += front->colour.r;
                    g += front->colour.g;
                    b += front->colour.b;
                }
            if (covered == 0) continue;
            uint8_t* px = &out[(static_cast<size_t>(y) * size + x) * 4];
            px[0] = static_cast<uint8_t>((r + covered / 2) / covered);
            px[1] = static_cast<uint8_t>((g + covered / 2) / covered);
            px[2] = static_cast<uint8_t>((b + covered / 2) / covered);
            px[3] = static_cast<uint8_t>((covered * 255 + kSamples * kSamples / 2) / (kSamples * kSamples));
        }
    return out;
}

// Whole pixels: fills by pixel centres, lines one pixel wide from corner pixel to corner pixel
// as the game draws them, every pixel fully opaque or fully clear.
std::vector<uint8_t> DrawWholePixels(const std::vector<Shape>& shapes, int size) {
    std::vector<uint8_t> out(static_cast<size_t>(size) * size * 4, 0);
    auto plot = [&](int x, int y, Rgb c) {
        if (x < 0 || y < 0 || x >= size || y >= size) return;
        uint8_t* px = &out[(static_cast<size_t>(y) * size + x) * 4];
        px[0] = c.r;
        px[1] = c.g;
        px[2] = c.b;
        px[3] = 255;
    };
    auto pixel = [&](double v) { return std::clamp(static_cast<int>(std::floor(v)), 0, size - 1); };
    for (const Shape& s : shapes) {
        if (s.kind == Shape::kLine) {
            int x0 = pixel(s.a.x), y0 = pixel(s.a.y);
            const int x1 = pixel(s.b.x), y1 = pixel(s.b.y);
            const int dx = std::abs(x1 - x0), dy = -std::abs(y1 - y0);
            const int stepX = x0 < x1 ? 1 : -1, stepY = y0 < y1 ? 1 : -1;
            int err = dx + dy;
            for (;;) {
                plot(x0, y0, s.colour);
                if (x0 == x1 && y0 == y1) break;
                const int e2 = 2 * err;
                if (e2 >= dy) {
                    err += dy;
                    x0 += stepX;
                }
                if (e2 <= dx) {
                    err += dx;
                    y0 += stepY;
                }
            }
            continue;
        }
        for (int y = 0; y < size; ++y)
            for (int x = 0; x < size; ++x)
                if (Covers(s, {x + 0.5, y + 0.5}, 1)) plot(x, y, s.colour);
    }
    return out;
}

std::string Hex(Rgb c) {
    char text[8];
    std::snprintf(text, sizeof text, "#%02X%02X%02X", c.r, c.g, c.b);
    return text;
}

}  // namespace

IconDetail DetailFor(int size) {
    return size <= 16 ? IconDetail::kTiny : size <= 32 ? IconDetail::kSmall : IconDetail::kFull;
}

std::vector<uint8_t> DrawIcon(int size) {
    const IconDetail detail = DetailFor(size);
    std::vector<Shape> shapes = Scene(detail);
    for (Shape& s : shapes) s = InPixels(s, size);
    return detail == IconDetail::kFull ? DrawSmooth(shapes, size) : DrawWholePixels(shapes, size);
}

std::string IconSvg() {
    constexpr int kSide = 256;
    std::ostringstream svg;
    svg << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" << kSide << "\" height=\"" << kSide
        << "\" viewBox=\"0 0 " << kSide << ' ' << kSide << "\">\n"
        << "  <g stroke-width=\"" << LineWidth(kSide) << "\" stroke-linecap=\"round\">\n";
    for (Shape s : Scene(IconDetail::kFull)) {
        s = InPixels(s, kSide);
        svg << "    ";
        switch (s.kind) {
            case Shape::kDisc:
                svg << "<circle cx=\"" << s.a.x << "\" cy=\"" << s.a.y << "\" r=\"" << s.radius << "\" fill=\""
                    << Hex(s.colour) << "\"/>\n";
                break;
            case Shape::kLine:
                svg << "<line x1=\"" << s.a.x << "\" y1=\"" << s.a.y << "\" x2=\"" << s.b.x << "\" y2=\"" << s.b.y
                    << "\" stroke=\"" << Hex(s.colour) << "\"/>\n";
                break;
            case Shape::kFilledTriangle:
                svg << "<polygon points=\"" << s.a.x << ',' << s.a.y << ' ' << s.b.x << ',' << s.b.y << ' ' << s.c.x
                    << ',' << s.c.y << "\" fill=\"" << Hex(s.colour) << "\"/>\n";
                break;
        }
    }
    svg << "  </g>\n</svg>\n";
    return svg.str();
}

bool WriteRgbaPng(const std::string& path, int width, int height, const std::vector<uint8_t>& rgba) {
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return false;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    bool ok = png && info;
    if (ok && setjmp(png_jmpbuf(png)) == 0) {
        png_init_io(png, f);
        png_set_IHDR(png, info, width, height, 8, PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                     PNG_FILTER_TYPE_DEFAULT);
        png_write_info(png, info);
        for (int y = 0; y < height; ++y)
            png_write_row(png, const_cast<png_bytep>(rgba.data() + static_cast<size_t>(y) * width * 4));
        png_write_end(png, nullptr);
    } else {
        ok = false;
    }
    png_destroy_write_struct(&png, &info);
    if (std::fclose(f) != 0) ok = false;
    if (!ok) std::remove(path.c_str());
    return ok;
}

}  // namespace pelko
