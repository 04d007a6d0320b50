// A scripted game through pelko-run on the built package: the ship flies into a planet,
// shoots one bunker and climbs out, then the remaining ships are lost and the score entered.
#include <gtest/gtest.h>
#include <png.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <sys/wait.h>
#include <vector>

#include "tests/support/package_folder.h"

namespace pelko {
namespace {

// An 8-bit indexed PNG as written by the headless machine: colour indexes row by row.
struct IndexedImage {
    int width = 0, height = 0;
    std::vector<uint8_t> pixels;
    int At(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }
};

bool ReadIndexedPng(const std::string& path, IndexedImage& out) {
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return false;
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!png || !info || setjmp(png_jmpbuf(png))) {
        png_destroy_read_struct(&png, &info, nullptr);
        std::fclose(f);
        return false;
    }
    png_init_io(png, f);
    png_read_info(png, info);
    out.width = static_cast<int>(png_get_image_width(png, info));
    out.height = static_cast<int>(png_get_image_height(png, info));
    const bool indexed8 = png_get_color_type(png, info) == PNG_COLOR_TYPE_PALETTE && png_get_bit_depth(png, info) == 8;
    out.pixels.assign(static_cast<size_t>(out.width) * out.height, 0);
    std::vector<png_bytep> rows(out.height);
    for (int y = 0; y < out.height; ++y) rows[y] = out.pixels.data() + static_cast<size_t>(y) * out.width;
    if (indexed8) png_read_image(png, rows.data());
    png_destroy_read_struct(&png, &info, nullptr);
    std::fclose(f);
    return indexed8;
}

int CountColour(const IndexedImage& img, int x0, int y0, int x1, int y1, int colour) {
    int n = 0;
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) n += img.At(x, y) == colour;
    return n;
}

// pelko-run passes the package checks only in builds that made PELKO100.EXE beside it.
#ifdef PELKO_BUILT_EXE
TEST(Replay, PlanetVisitShootsOneBunkerAndLeavesThePlanetOpen) {
    test::PackageFolder folder;
    folder.CopyBuiltPackage();
    // Low scores, so that this game's score enters the table at the top.
    std::string table;
    for (int i = 1; i <= 9; ++i) table += " " + std::to_string(i) + " ... 000100 \r\n";
    folder.Write("PELKO100.SCR", std::vector<uint8_t>(table.begin(), table.end()));

    const std::string script = std::string(PELKO_SOURCE_DIR) + "/tests/replays/planet_visit.txt";
    const std::string planePng = (folder / "planet.png").string();
    const std::string mapPng = (folder / "map.png").string();
    const std::string command = std::string(PELKO_RUN) + " --dir '" + folder.path().string() + "' --seed 1 --input '" +
                                script + "' --max-retraces 20000 --plane 639:'" + planePng + "' --snap 682:'" +
                                mapPng + "' > /dev/null 2>&1";
    const int status = std::system(command.c_str());
    ASSERT_TRUE(WIFEXITED(status));
    ASSERT_EQ(WEXITSTATUS(status), 0) << "the run did not end with the answer N";

    // One bunker, 300 points, and nothing more: the planet was not completed.
    const auto saved = folder.Read("PELKO100.SCR");
    const std::string text(saved.begin(), saved.end());
    EXPECT_EQ(text.substr(0, 16), " 1 LVL 000300 \r\n");
    EXPECT_EQ(text.substr(16, 16), " 2 ... 000100 \r\n");

    // On the planet, climbing out: the plateau bunker's picture is gone, the bunker on the
    // left ledge still stands.
    IndexedImage plane;
    ASSERT_TRUE(ReadIndexedPng(planePng, plane));
    ASSERT_EQ(plane.width, 1280);
    EXPECT_EQ(CountColour(plane, 474, 220, 498, 229, 12), 0);
    EXPECT_EQ(CountColour(plane, 474, 220, 498, 229, 1), 0);
    EXPECT_GT(CountColour(plane, 14, 150, 38, 159, 12), 10);

    // Back on the map: the planet is still there to be completed, drawn over its hidden disc.
    IndexedImage map;
    ASSERT_TRUE(ReadIndexedPng(mapPng, map));
    ASSERT_EQ(map.width, 640);
    EXPECT_GT(CountColour(map, 533 - 48, 58 - 32, 533 + 48, 58 + 32, 8), 100);
}
#endif

}  // namespace
}  // namespace pelko
