/*
 * Opens the file with stdio and reads it through libpng's read structures. It returns the header
 * values, the palette and the raw row bytes in an IndexedPng, whose ok flag and error text report
 * failure.
 */
#include "tests/support/png_read.h"

#include <png.h>

#include <cstdio>

namespace pelko::test {

IndexedPng ReadIndexedPng(const std::string& path) {
    IndexedPng out;
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) {
        out.error = "cannot open " + path;
        return out;
    }
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    // libpng reports read errors by jumping back to this setjmp, which then returns nonzero; this
    // branch frees the structures and closes the file.
    if (!png || !info || setjmp(png_jmpbuf(png))) {
        png_destroy_read_struct(&png, &info, nullptr);
        std::fclose(f);
        out.ok = false;
        out.error = "libpng could not read " + path;
        return out;
    }
    png_init_io(png, f);
    png_read_info(png, info);
    out.width = static_cast<int>(png_get_image_width(png, info));
    out.height = static_cast<int>(png_get_image_height(png, info));
    out.bitDepth = png_get_bit_depth(png, info);
    out.colourType = png_get_color_type(png, info);
    png_colorp colours = nullptr;
    int count = 0;
    if (png_get_PLTE(png, info, &colours, &count))
        for (int i = 0; i < count; ++i) out.palette.push_back({colours[i].red, colours[i].green, colours[i].blue});
    // Rows as stored: no expansion of the palette, so the values are the indexes.
    const size_t rowBytes = png_get_rowbytes(png, info);
    // Rows are laid end to end with libpng's own row length, so in an 8-bit indexed picture each
    // byte is one pixel index.
    out.pixels.assign(rowBytes * out.height, 0);
    std::vector<png_bytep> rows(out.height);
    for (int y = 0; y < out.height; ++y) rows[y] = out.pixels.data() + y * rowBytes;
    png_read_image(png, rows.data());
    png_read_end(png, nullptr);
    png_destroy_read_struct(&png, &info, nullptr);
    std::fclose(f);
    out.ok = true;
    return out;
}

}  // namespace pelko::test
