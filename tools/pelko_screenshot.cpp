// Build step: a screenshot for software centres from a picture pelko-run took of the game's
// window (640 x 350 colour indexes), shown as the window shows it: each pixel 1.37 times as
// tall as wide, enlarged with the window's own sharp scaling.
//
//   pelko-screenshot IN.png OUT.png WIDTH HEIGHT
#include <png.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/parts/sharp_scaler.h"

namespace {

int Fail(const std::string& why) {
    std::fprintf(stderr, "pelko-screenshot: %s\n", why.c_str());
    return 1;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 5) return Fail("usage: pelko-screenshot IN.png OUT.png WIDTH HEIGHT");
    const int width = std::atoi(argv[3]), height = std::atoi(argv[4]);

    png_image in{};
    in.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&in, argv[1])) return Fail(std::string("cannot read ") + argv[1]);
    // Blue, green, red, alpha bytes: 0xAARRGGBB words on this little-endian machine.
    in.format = PNG_FORMAT_BGRA;
    std::vector<uint32_t> picture(static_cast<size_t>(in.width) * in.height);
    if (!png_image_finish_read(&in, nullptr, picture.data(), 0, nullptr))
        return Fail(std::string("cannot read ") + argv[1] + ": " + in.message);
    const int w = static_cast<int>(in.width), h = static_cast<int>(in.height);
    if (width < w || height < h || width > 4096 || height > 4096)
        return Fail("the screenshot must be at least as large as the picture, and at most 4096 x 4096");

    std::vector<uint32_t> shot(static_cast<size_t>(width) * height);
    pelko::SharpScaler().Scale(picture.data(), w, h, w, shot.data(), width, height, width);

    std::vector<uint8_t> rgb;
    rgb.reserve(shot.size() * 3);
    for (uint32_t p : shot) {
        rgb.push_back(static_cast<uint8_t>(p >> 16));
        rgb.push_back(static_cast<uint8_t>(p >> 8));
        rgb.push_back(static_cast<uint8_t>(p));
    }
    png_image out{};
    out.version = PNG_IMAGE_VERSION;
    out.width = static_cast<png_uint_32>(width);
    out.height = static_cast<png_uint_32>(height);
    out.format = PNG_FORMAT_RGB;
    if (!png_image_write_to_file(&out, argv[2], 0, rgb.data(), 0, nullptr))
        return Fail(std::string("cannot write ") + argv[2] + ": " + out.message);
    return 0;
}
