// The screenshot's pixels through the palette, and its PNG written to a file made exclusively.
#include "platform/sdl/screenshot_file.h"

#include <fcntl.h>
#include <png.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <vector>

#include "platform/parts/player_paths.h"

namespace pelko {

namespace fs = std::filesystem;

namespace {

// libpng reports a failure by jumping back to the setjmp below, so every error path meets the one
// cleanup and returns false; the caller still owns and closes the file. The rows are taken top
// first, each kWindowWidth * 3 bytes of red, green and blue.
bool WritePng(std::FILE* f, const std::vector<uint8_t>& rgb) {
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!png || !info || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_init_io(png, f);
    png_set_IHDR(png, info, kWindowWidth, kWindowHeight, 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (int y = 0; y < kWindowHeight; ++y)
        png_write_row(png, const_cast<png_bytep>(rgb.data() + static_cast<size_t>(y) * kWindowWidth * 3));
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return true;
}

}  // namespace

std::optional<fs::path> WriteScreenshot(const Frame& frame, const fs::path& folder, const std::tm& local,
                                        std::string& error) {
    std::vector<uint32_t> argb(static_cast<size_t>(kWindowWidth) * kWindowHeight);
    ComposeWindowArgb(frame, argb.data(), kWindowWidth);
    std::vector<uint8_t> rgb(argb.size() * 3);
    // Alpha is dropped and the other three bytes are kept in order: 0xFF112233 gives 0x11, 0x22,
    // 0x33.
    for (size_t i = 0; i < argb.size(); ++i) {
        rgb[3 * i] = static_cast<uint8_t>(argb[i] >> 16);
        rgb[3 * i + 1] = static_cast<uint8_t>(argb[i] >> 8);
        rgb[3 * i + 2] = static_cast<uint8_t>(argb[i]);
    }
    std::error_code ec;
    // A folder that already exists is not an error here, so only a real failure stops the
    // screenshot.
    fs::create_directories(folder, ec);
    if (ec) {
        error = "cannot make " + folder.string() + ": " + ec.message();
        return std::nullopt;
    }
    // O_EXCL makes the open fail with EEXIST when the name is taken, so the next number is tried
    // and no file is ever replaced. Numbers run from 1 to 999 within one second's name.
    for (int n = 1; n < 1000; ++n) {
        const fs::path path = folder / ScreenshotName(local, n);
        const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0644);
        if (fd < 0) {
            if (errno == EEXIST) continue;
            error = "cannot write " + path.string() + ": " + std::strerror(errno);
            return std::nullopt;
        }
        // When fdopen fails, the descriptor is still this function's to close.
        std::FILE* f = ::fdopen(fd, "wb");
        if (!f) {
            ::close(fd);
            error = "cannot write " + path.string() + ": " + std::strerror(errno);
            return std::nullopt;
        }
        const bool written = WritePng(f, rgb);
        // fclose writes out what is still buffered, so its failure counts too. A broken file is
        // removed, leaving no half-written PNG under the name.
        if (std::fclose(f) != 0 || !written) {
            std::remove(path.c_str());
            error = "cannot write " + path.string();
            return std::nullopt;
        }
        return path;
    }
    error = "too many screenshots in " + folder.string() + " this second";
    return std::nullopt;
}

}  // namespace pelko
