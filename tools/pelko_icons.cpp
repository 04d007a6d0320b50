// Build step: draws the game's icon at the sizes a desktop asks for, into a hicolor tree.
//
//   pelko-icons OUTDIR SIZE...
//
// writes OUTDIR/SIZExSIZE/apps/pelko100.png for each size, each drawn at its size, and
// OUTDIR/scalable/apps/pelko100.svg;
//
//   pelko-icons --header FILE SIZE
//
// writes the icon's RGBA bytes at one size as a C++ header, for the window's own icon.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>

#include "icon_art.h"

namespace {

int Fail(const std::string& why) {
    std::fprintf(stderr, "pelko-icons: %s\n", why.c_str());
    return 1;
}

// The icon as constants the window game compiles in: no image file to read at run time.
int WriteHeader(const std::string& path, int size) {
    const std::vector<uint8_t> rgba = pelko::DrawIcon(size);
    std::ofstream out(path, std::ios::trunc);
    out << "// The window's icon, drawn by pelko-icons at build time: " << size << " x " << size
        << " pixels of red, green, blue and alpha.\n#pragma once\n\n"
        << "inline constexpr int kWindowIconSize = " << size << ";\n"
        << "inline constexpr unsigned char kWindowIconRgba[] = {";
    for (size_t i = 0; i < rgba.size(); ++i) out << (i % 16 == 0 ? "\n    " : " ") << static_cast<int>(rgba[i]) << ",";
    out << "\n};\n";
    out.close();
    return out ? 0 : Fail("cannot write " + path);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) return Fail("usage: pelko-icons OUTDIR SIZE... | pelko-icons --header FILE SIZE");
    if (std::string(argv[1]) == "--header") {
        const int size = argc == 4 ? std::atoi(argv[3]) : 0;
        if (size < 8 || size > 256) return Fail("usage: pelko-icons --header FILE SIZE (8 to 256)");
        return WriteHeader(argv[2], size);
    }
    for (int i = 2; i < argc; ++i) {
        const int size = std::atoi(argv[i]);
        if (size < 8 || size > 1024) return Fail(std::string("not an icon size: ") + argv[i]);
        const std::string name = std::to_string(size) + "x" + std::to_string(size);
        const std::filesystem::path folder = std::filesystem::path(argv[1]) / name / "apps";
        std::error_code ec;
        std::filesystem::create_directories(folder, ec);
        if (ec) return Fail("cannot create " + folder.string() + ": " + ec.message());
        const std::string path = (folder / "pelko100.png").string();
        if (!pelko::WriteRgbaPng(path, size, size, pelko::DrawIcon(size))) return Fail("cannot write " + path);
    }
    const std::filesystem::path scalable = std::filesystem::path(argv[1]) / "scalable" / "apps";
    std::error_code ec;
    std::filesystem::create_directories(scalable, ec);
    if (ec) return Fail("cannot create " + scalable.string() + ": " + ec.message());
    std::ofstream svg(scalable / "pelko100.svg", std::ios::trunc);
    svg << pelko::IconSvg();
    svg.close();
    if (!svg) return Fail("cannot write " + (scalable / "pelko100.svg").string());
    return 0;
}
