/*
 * Checks a written 8-bit indexed PNG against a golden one. Both files are read back with the PNG
 * reader and compared in order: size, then palette, then every pixel index. The comparison stops
 * at the first kind of mismatch. An empty string is the only success. A missing golden is made by
 * copying the actual file, and a message is still returned, so the check fails until the new
 * golden is committed. On a mismatch, the actual file is copied beside the golden under the
 * -ACTUAL name.
 */
#include "tests/support/golden_png.h"

#include <png.h>

#include <sstream>
#include <system_error>

#include "tests/support/png_read.h"

namespace pelko::test {

namespace fs = std::filesystem;

namespace {

std::string Colour(const std::array<uint8_t, 3>& c) {
    return "(" + std::to_string(c[0]) + ", " + std::to_string(c[1]) + ", " + std::to_string(c[2]) + ")";
}

// What differs between two readable pictures, or "".
std::string Difference(const IndexedPng& golden, const IndexedPng& actual) {
    std::ostringstream out;
    if (golden.width != actual.width || golden.height != actual.height) {
        out << "the picture is " << actual.width << " x " << actual.height << ", the golden " << golden.width << " x "
            << golden.height;
        return out.str();
    }
    if (golden.palette.size() != actual.palette.size()) {
        out << "the palette has " << actual.palette.size() << " colours, the golden's " << golden.palette.size();
        return out.str();
    }
    for (size_t i = 0; i < golden.palette.size(); ++i)
        if (golden.palette[i] != actual.palette[i]) {
            out << "palette entry " << i << " is " << Colour(actual.palette[i]) << ", the golden's "
                << Colour(golden.palette[i]);
            return out.str();
        }
    size_t count = 0, first = 0;
    for (size_t i = 0; i < golden.pixels.size(); ++i)
        if (golden.pixels[i] != actual.pixels[i] && count++ == 0) first = i;
    if (count == 0) return "";
    const int rowBytes = golden.width;  // one byte a pixel
    // Each pixel is one byte, so index 1285 in a 640-wide picture is reported as (5, 2).
    out << count << (count == 1 ? " pixel differs" : " pixels differ") << "; the first at (" << first % rowBytes << ", "
        << first / rowBytes << ") is " << int(actual.pixels[first]) << ", the golden's " << int(golden.pixels[first]);
    return out.str();
}

}  // namespace

fs::path ActualPathFor(const fs::path& golden) {
    return golden.parent_path() / (golden.stem().string() + "-ACTUAL.png");
}

std::string CompareWithGolden(const fs::path& actual, const fs::path& golden) {
    const IndexedPng picture = ReadIndexedPng(actual.string());
    if (!picture.ok) return picture.error;
    if (picture.bitDepth != 8 || picture.colourType != PNG_COLOR_TYPE_PALETTE)
        return actual.string() + " is no 8-bit indexed PNG";
    std::error_code ec;
    if (!fs::exists(golden)) {
        fs::create_directories(golden.parent_path(), ec);
        if (!fs::copy_file(actual, golden, ec)) return "cannot write " + golden.string() + ": " + ec.message();
        return "new golden written: " + golden.string() + " \u2014 look at it, then commit it";
    }
    const IndexedPng expected = ReadIndexedPng(golden.string());
    if (!expected.ok) return expected.error;
    const std::string difference = Difference(expected, picture);
    if (difference.empty()) return "";
    const fs::path kept = ActualPathFor(golden);
    // A failed copy does not change the verdict; the message then says the kept picture could not
    // be written.
    fs::copy_file(actual, kept, fs::copy_options::overwrite_existing, ec);
    return golden.string() + ": " + difference + (ec ? "; cannot write " : "; actual picture: ") + kept.string();
}

}  // namespace pelko::test
