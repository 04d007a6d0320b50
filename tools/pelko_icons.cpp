// Build step: draws the game's icon at the sizes a desktop asks for, into a hicolor tree.
//
//   pelko-icons OUTDIR SIZE...
//
// writes OUTDIR/SIZExSIZE/apps/pelko100.png for each size.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

#include "icon_art.h"

namespace {

// The icon's picture: the planet of two squares in an eight-pointed star, and the ship
// thrusting away from it up and to the right.
constexpr int kIconPlanet = 7;
constexpr int kIconHeading = 70;

int Fail(const std::string& why) {
    std::fprintf(stderr, "pelko-icons: %s\n", why.c_str());
    return 1;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) return Fail("usage: pelko-icons OUTDIR SIZE...");
    const pelko::IconArt art = pelko::DrawIconArt(kIconPlanet, kIconHeading);
    if (art.width == 0) return Fail("the picture came out empty");
    for (int i = 2; i < argc; ++i) {
        const int size = std::atoi(argv[i]);
        if (size < 8 || size > 1024) return Fail(std::string("not an icon size: ") + argv[i]);
        const std::string name = std::to_string(size) + "x" + std::to_string(size);
        const std::filesystem::path folder = std::filesystem::path(argv[1]) / name / "apps";
        std::error_code ec;
        std::filesystem::create_directories(folder, ec);
        if (ec) return Fail("cannot create " + folder.string() + ": " + ec.message());
        const std::string path = (folder / "pelko100.png").string();
        if (!pelko::WriteRgbaPng(path, size, size, pelko::ScaleIcon(art, size))) return Fail("cannot write " + path);
    }
    return 0;
}
