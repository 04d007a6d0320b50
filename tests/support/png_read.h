// Reads an 8-bit indexed PNG back with libpng, keeping the stored indexes and the palette.
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace pelko::test {

struct IndexedPng {
    bool ok = false;
    std::string error;
    int width = 0, height = 0, bitDepth = 0, colourType = -1;
    std::vector<std::array<uint8_t, 3>> palette;
    std::vector<uint8_t> pixels;  // width * height stored values
};

IndexedPng ReadIndexedPng(const std::string& path);

}  // namespace pelko::test
