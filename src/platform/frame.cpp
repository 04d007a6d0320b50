// The window rule and the EGA palette decoding, shared by every platform.
#include "platform/frame.h"

#include <algorithm>
#include <cstring>

namespace pelko {

namespace {
constexpr int kRowPixels = 1280;
constexpr int kPixels = 65536 * 8;
constexpr int kW = 640, kH = 350;
}  // namespace

void ComposeWindow(const Frame& frame, uint8_t* out) {
    if (frame.blanked || frame.plane == nullptr) {
        std::memset(out, 0, kW * kH);
        return;
    }
    for (int r = 0; r < kH; ++r) {
        long start = static_cast<long>(r) * kRowPixels + frame.displayStartX;
        uint8_t* dst = out + r * kW;
        long avail = kPixels - start;
        if (avail >= kW) {
            std::memcpy(dst, frame.plane + start, kW);
        } else {
            long n = avail > 0 ? avail : 0;
            if (n > 0) std::memcpy(dst, frame.plane + start, n);
            std::memset(dst + n, 0, kW - n);
        }
    }
}

void PaletteToRgb(const uint8_t* palette, uint8_t rgb[16][3]) {
    for (int i = 0; i < 16; ++i) {
        int v = palette[i];
        // EGA value bits: 0 blue, 1 green, 2 red (2/3 intensity), 3 blue, 4 green, 5 red (1/3).
        int b = ((v & 1) ? 0xAA : 0) + ((v & 8) ? 0x55 : 0);
        int g = ((v & 2) ? 0xAA : 0) + ((v & 16) ? 0x55 : 0);
        int r = ((v & 4) ? 0xAA : 0) + ((v & 32) ? 0x55 : 0);
        rgb[i][0] = static_cast<uint8_t>(r);
        rgb[i][1] = static_cast<uint8_t>(g);
        rgb[i][2] = static_cast<uint8_t>(b);
    }
}

void ComposeWindowArgb(const Frame& frame, uint32_t* out, int pitch) {
    constexpr uint32_t kBlack = 0xFF000000u;
    if (frame.blanked || frame.plane == nullptr || frame.palette == nullptr) {
        for (int r = 0; r < kH; ++r) std::fill(out + static_cast<long>(r) * pitch, out + static_cast<long>(r) * pitch + kW, kBlack);
        return;
    }
    // A 256-entry table, so that a stray value above 15 still finds a colour (its low four bits).
    uint8_t rgb[16][3];
    PaletteToRgb(frame.palette, rgb);
    uint32_t lut[256];
    for (int i = 0; i < 256; ++i) {
        const uint8_t* c = rgb[i & 15];
        lut[i] = kBlack | (uint32_t{c[0]} << 16) | (uint32_t{c[1]} << 8) | c[2];
    }
    for (int r = 0; r < kH; ++r) {
        const long start = static_cast<long>(r) * kRowPixels + frame.displayStartX;
        uint32_t* dst = out + static_cast<long>(r) * pitch;
        const long avail = kPixels - start;
        const int n = static_cast<int>(avail >= kW ? kW : (avail > 0 ? avail : 0));
        const uint8_t* src = frame.plane + start;
        for (int j = 0; j < n; ++j) dst[j] = lut[src[j]];
        for (int j = n; j < kW; ++j) dst[j] = lut[0];
    }
}

}  // namespace pelko
