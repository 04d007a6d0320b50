// The window rule and the EGA palette's colours, shared by every machine.
#include "platform/frame.h"

#include <algorithm>
#include <cstring>

namespace pelko {

namespace {

// How many of the 640 pixels of display row `r` lie inside the plane, and where they start.
struct RowSpan {
    long start;
    int count;
};
// The start is displayStart + r * stride, and the count is what is left of the plane from there,
// capped at 640 and never below 0. With displayStart 524000 and r 0, 288 pixels remain, so the
// count is 288.
RowSpan WindowRow(const Frame& frame, int r) {
    const long start = frame.displayStart + static_cast<long>(r) * frame.stride;
    const long avail = kPlanePixels - start;
    return {start, static_cast<int>(avail >= kWindowWidth ? kWindowWidth : (avail > 0 ? avail : 0))};
}

}  // namespace

bool SpanChangedSince(const Frame& frame, long from, long to, uint64_t since) {
    // The span is clipped to the plane first. A span left empty lies outside the plane and counts
    // as unchanged, even when there is no record.
    from = std::max(from, 0L);
    to = std::min(to, static_cast<long>(kPlanePixels));
    if (from >= to) return false;
    if (frame.rowChanges == nullptr) return true;
    // Rows run from the one holding `from` to the one holding `to - 1`, since `to` is exclusive:
    // [1270, 1910) looks at rows 0 and 1.
    for (long row = from / kPlaneRowPixels, last = (to - 1) / kPlaneRowPixels; row <= last; ++row)
        if (frame.rowChanges[row] > since) return true;
    return false;
}

void ComposeWindow(const Frame& frame, uint8_t* out) {
    if (frame.blanked || frame.plane == nullptr) {
        std::memset(out, 0, kWindowWidth * kWindowHeight);
        return;
    }
    for (int r = 0; r < kWindowHeight; ++r) {
        const RowSpan row = WindowRow(frame, r);
        uint8_t* dst = out + r * kWindowWidth;
        if (row.count > 0) std::memcpy(dst, frame.plane + row.start, row.count);
        // The rest of the row, past the plane's end, is index 0, so a count of 0 leaves the whole
        // row 0.
        std::memset(dst + row.count, 0, kWindowWidth - row.count);
    }
}

void PaletteToRgb(const uint8_t* palette, uint8_t rgb[kPaletteSize][3]) {
    for (int i = 0; i < kPaletteSize; ++i) {
        const int v = palette[i];
        // EGA value bits: 0 blue, 1 green, 2 red (2/3 intensity), 3 blue, 4 green, 5 red (1/3).
        rgb[i][0] = static_cast<uint8_t>(((v & 4) ? 0xAA : 0) + ((v & 32) ? 0x55 : 0));
        rgb[i][1] = static_cast<uint8_t>(((v & 2) ? 0xAA : 0) + ((v & 16) ? 0x55 : 0));
        rgb[i][2] = static_cast<uint8_t>(((v & 1) ? 0xAA : 0) + ((v & 8) ? 0x55 : 0));
    }
}

std::array<uint32_t, kPaletteSize> PaletteColours(const uint8_t* palette, PixelLayout layout) {
    uint8_t rgb[kPaletteSize][3];
    PaletteToRgb(palette, rgb);
    std::array<uint32_t, kPaletteSize> out{};
    for (int i = 0; i < kPaletteSize; ++i) {
        const uint32_t r = rgb[i][0], g = rgb[i][1], b = rgb[i][2];
        // RGBA bytes in memory order are one little-endian word 0xAABBGGRR.
        out[i] =
            layout == PixelLayout::kArgbWords ? 0xFF000000u | r << 16 | g << 8 | b : 0xFF000000u | b << 16 | g << 8 | r;
    }
    return out;
}

bool WindowRowChangedSince(const Frame& frame, int r, uint64_t since) {
    const long start = frame.displayStart + static_cast<long>(r) * frame.stride;
    // The address is the same as WindowRow's but unclipped; SpanChangedSince clips it to the
    // plane.
    return SpanChangedSince(frame, start, start + kWindowWidth, since);
}

void ComposeWindowRows(const Frame& frame, int first, int end, const std::array<uint32_t, kPaletteSize>& colours,
                       uint32_t* out, int pitch) {
    // A 256-entry table, so that a stray value above 15 still finds a colour (its low four bits).
    uint32_t lut[256];
    // A value of 17, say, takes colours[1].
    for (int i = 0; i < 256; ++i) lut[i] = colours[i & 15];
    for (int r = first; r < end; ++r) {
        const RowSpan row = WindowRow(frame, r);
        // `out` points at row `first`, so display row r lands r - first pitches down.
        uint32_t* dst = out + static_cast<long>(r - first) * pitch;
        for (int j = 0; j < row.count; ++j) dst[j] = lut[frame.plane[row.start + j]];
        // Pixels past the plane's end take colour 0, as index 0 does in ComposeWindow.
        std::fill(dst + row.count, dst + kWindowWidth, lut[0]);
    }
}

void ComposeWindowArgb(const Frame& frame, uint32_t* out, int pitch) {
    constexpr uint32_t kBlack = 0xFF000000u;
    // Unlike ComposeWindow, a missing palette also gives black here, since every colour comes from
    // it.
    if (frame.blanked || frame.plane == nullptr || frame.palette == nullptr) {
        for (int r = 0; r < kWindowHeight; ++r) std::fill_n(out + static_cast<long>(r) * pitch, kWindowWidth, kBlack);
        return;
    }
    ComposeWindowRows(frame, 0, kWindowHeight, PaletteColours(frame.palette, PixelLayout::kArgbWords), out, pitch);
}

}  // namespace pelko
