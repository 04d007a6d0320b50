// Drawing the game's icon with the game's own pictures and ship, and scaling it to the
// desktop's icon sizes.
#include "icon_art.h"

#include <png.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <memory>

#include "display/pictures.h"
#include "program/game.h"
#include "platform/frame.h"
#include "platform/headless/headless_platform.h"
#include "world/ship.h"

namespace pelko {

namespace {

// Where the art is put together in the plane's right half, which the pictures leave clear.
constexpr int kArtX = 700, kArtY = 40;
// Where the ship is drawn alone first, far from the planet, so that its XOR figures come out
// as the screen shows them over an empty sky.
constexpr int kShipAloneX = 1100, kShipAloneY = 200;
// The ship's place beside the planet, in the planet picture's box (97 x 65, disc at 48, 32).
constexpr int kShipInBoxX = 86, kShipInBoxY = 56;
// How much taller than wide each screen pixel is: the 640 x 350 screen fills a 4:3 picture.
constexpr double kPixelHeight = (3.0 / 350.0) / (4.0 / 640.0);

}  // namespace

IconArt DrawIconArt(int planet, int heading) {
    HeadlessPlatform platform;
    auto g = std::make_unique<Game>(platform);
    Display& d = g->display;
    MakePictures(d, g->pictures);
    PutImage(d, kReplace, kArtX, kArtY, g->pictures.PlanetImage[planet]);

    BuildHeadingTables(g->headings);
    ShipState& s = g->ship;
    s.ShipX = kShipAloneX;
    s.ShipY = kShipAloneY;
    s.ShipHeading = s.PendingHeading = heading;
    ComputeShipCorners(s, g->headings);
    DrawShip(d, s);
    DrawFlame(d, s, g->headings);
    // The lone ship's pixels are laid over the planet picture as they are.
    constexpr int kReach = 16;
    for (int y = -kReach; y <= kReach; ++y)
        for (int x = -kReach; x <= kReach; ++x) {
            const int c = ReadPixel(d, kShipAloneX + x, kShipAloneY + y);
            if (c != 0) PlotPixel(d, kReplace, c, kArtX + kShipInBoxX + x, kArtY + kShipInBoxY + y);
        }

    // The art is the smallest rectangle holding every pixel that is not colour 0.
    int left = d.width, right = -1, top = d.height, bottom = -1;
    for (int y = kArtY - kReach; y < kArtY + 65 + kReach; ++y)
        for (int x = kArtX - kReach; x < kArtX + 97 + kReach; ++x)
            if (ReadPixel(d, x, y) != 0) {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
    IconArt art;
    if (right < 0) return art;
    art.width = right - left + 1;
    art.height = bottom - top + 1;
    art.pixels.resize(static_cast<size_t>(art.width) * art.height);
    for (int y = 0; y < art.height; ++y)
        for (int x = 0; x < art.width; ++x)
            art.pixels[static_cast<size_t>(y) * art.width + x] = static_cast<uint8_t>(ReadPixel(d, left + x, top + y));
    return art;
}

namespace {

// The share of each source cell [k, k + 1) * cell that the span [from, to) covers.
struct Share {
    int index;
    double amount;
};

std::vector<Share> Covered(double from, double to, double cell, int count) {
    std::vector<Share> shares;
    const int first = std::max(0, static_cast<int>(std::floor(from / cell)));
    const int last = std::min(count - 1, static_cast<int>(std::ceil(to / cell)) - 1);
    for (int k = first; k <= last; ++k) {
        const double amount = std::min(to, (k + 1) * cell) - std::max(from, k * cell);
        if (amount > 0) shares.push_back({k, amount});
    }
    return shares;
}

}  // namespace

std::vector<uint8_t> ScaleIcon(const IconArt& art, int size) {
    std::array<uint8_t, 16> palette = kStandardEgaPalette;
    palette[1] = palette[8] = 0;  // shown black, as the game sets them
    uint8_t rgb[16][3];
    PaletteToRgb(palette.data(), rgb);

    // The art on the screen, in widths of one pixel: a square around it with a small margin.
    const double artWidth = art.width, artHeight = art.height * kPixelHeight;
    const double side = std::max(artWidth, artHeight) * 1.04;
    const double originX = (side - artWidth) / 2, originY = (side - artHeight) / 2;
    const double step = side / size;

    std::vector<uint8_t> out(static_cast<size_t>(size) * size * 4, 0);
    for (int j = 0; j < size; ++j) {
        const auto rows = Covered(j * step - originY, (j + 1) * step - originY, kPixelHeight, art.height);
        for (int i = 0; i < size; ++i) {
            const auto columns = Covered(i * step - originX, (i + 1) * step - originX, 1.0, art.width);
            double cover = 0, r = 0, g = 0, b = 0;
            for (const Share& row : rows)
                for (const Share& column : columns) {
                    const int c = art.pixels[static_cast<size_t>(row.index) * art.width + column.index];
                    if (c == 0) continue;
                    const double w = row.amount * column.amount;
                    cover += w;
                    r += w * rgb[c][0];
                    g += w * rgb[c][1];
                    b += w * rgb[c][2];
                }
            // A pixel that comes out fully transparent stays all 0, whatever it grazed.
            const long alpha = std::lround(std::min(1.0, cover / (step * step)) * 255);
            if (alpha == 0) continue;
            uint8_t* px = &out[(static_cast<size_t>(j) * size + i) * 4];
            px[0] = static_cast<uint8_t>(std::lround(r / cover));
            px[1] = static_cast<uint8_t>(std::lround(g / cover));
            px[2] = static_cast<uint8_t>(std::lround(b / cover));
            px[3] = static_cast<uint8_t>(alpha);
        }
    }
    return out;
}

bool WriteRgbaPng(const std::string& path, int width, int height, const std::vector<uint8_t>& rgba) {
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return false;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    bool ok = png && info;
    if (ok && setjmp(png_jmpbuf(png)) == 0) {
        png_init_io(png, f);
        png_set_IHDR(png, info, width, height, 8, PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE,
                     PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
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
