// The taps of area-weighted enlarging, and the rows made from them: picture rows widened once,
// then copied or mixed in pairs.
#include "platform/parts/sharp_scaler.h"

#include <algorithm>
#include <cstring>

namespace pelko {

namespace {

// Rows are mixed byte by byte, which compilers turn into vector instructions.
void MixRow(const uint8_t* __restrict a, const uint8_t* __restrict b, uint8_t* __restrict out, int n, uint16_t w) {
    const uint16_t v = static_cast<uint16_t>(256 - w);
    for (int i = 0; i < n; ++i) out[i] = static_cast<uint8_t>(static_cast<uint16_t>(a[i] * w + b[i] * v) >> 8);
}

// a * w / 256 + b * (256 - w) / 256 for each colour channel; alpha stays opaque.
inline uint32_t Mix(uint32_t a, uint32_t b, uint32_t w) {
    const uint32_t v = 256 - w;
    const uint32_t rb = (((a & 0xFF00FFu) * w + (b & 0xFF00FFu) * v) >> 8) & 0xFF00FFu;
    const uint32_t g = (((a & 0x00FF00u) * w + (b & 0x00FF00u) * v) >> 8) & 0x00FF00u;
    return 0xFF000000u | rb | g;
}

}  // namespace

std::vector<SharpScaler::Tap> SharpScaler::Taps(int inSize, int outSize) {
    std::vector<Tap> taps(static_cast<size_t>(std::max(0, outSize)));
    // Output pixel o covers [o, o + 1) * inSize / outSize of the picture; in units of
    // 1 / outSize, that is [o * inSize, (o + 1) * inSize), and picture pixel k is
    // [k * outSize, (k + 1) * outSize).
    for (int o = 0; o < outSize; ++o) {
        const long from = static_cast<long>(o) * inSize, to = from + inSize;
        const int k = static_cast<int>(from / outSize);
        const long boundary = static_cast<long>(k + 1) * outSize;
        Tap& t = taps[static_cast<size_t>(o)];
        t.first = k;
        if (to <= boundary || k + 1 >= inSize) continue;  // wholly inside pixel k
        t.weight = static_cast<int>(((boundary - from) * 256 + inSize / 2) / inSize);
    }
    return taps;
}

void SharpScaler::Expand(const uint32_t* __restrict srcRow, uint32_t* __restrict out) const {
    const int* first = columnFirst_.data();
    for (int x = 0; x < dstW_; ++x) out[x] = srcRow[first[x]];
    for (const MixedColumn& m : mixedColumns_)
        out[m.x] = Mix(srcRow[m.first], srcRow[m.first + 1], static_cast<uint32_t>(m.weight));
}

void SharpScaler::Prepare(int srcW, int srcH, int dstW, int dstH) {
    if (srcW != srcW_ || dstW != dstW_) {
        const std::vector<Tap> columns = Taps(srcW, dstW);
        columnFirst_.clear();
        mixedColumns_.clear();
        for (int x = 0; x < dstW; ++x) {
            const Tap& t = columns[static_cast<size_t>(x)];
            columnFirst_.push_back(t.first);
            if (t.weight < 256) mixedColumns_.push_back({x, t.first, t.weight});
        }
    }
    if (srcH != srcH_ || dstH != dstH_) rows_ = Taps(srcH, dstH);
    srcW_ = srcW;
    srcH_ = srcH;
    dstW_ = dstW;
    dstH_ = dstH;
    expanded_.resize(static_cast<size_t>(srcH) * dstW);
}

SharpScaler::RowSpan SharpScaler::OutputRows(int srcH, int dstH, int from, int to) {
    RowSpan span;
    if (srcH <= 0 || dstH < srcH) return span;
    from = std::max(from, 0);
    to = std::min(to, srcH);
    if (from >= to) return span;
    // Output row y takes picture row `first`, and `first + 1` when it mixes: rows go down
    // with y, so the rows touching [from, to) are one run.
    const std::vector<Tap> rows = Taps(srcH, dstH);
    span.first = dstH;
    for (int y = 0; y < dstH; ++y) {
        const Tap& t = rows[static_cast<size_t>(y)];
        const int last = t.weight < 256 ? t.first + 1 : t.first;
        if (last < from || t.first >= to) continue;
        span.first = std::min(span.first, y);
        span.end = y + 1;
    }
    if (span.end == 0) span.first = 0;
    return span;
}

void SharpScaler::Scale(const uint32_t* src, int srcW, int srcH, int srcPitch, uint32_t* dst, int dstW, int dstH,
                        int dstPitch) {
    ScaleRows(src, srcW, srcH, srcPitch, dst, dstW, dstH, dstPitch, {0, dstH});
}

void SharpScaler::ScaleRows(const uint32_t* src, int srcW, int srcH, int srcPitch, uint32_t* dst, int dstW, int dstH,
                            int dstPitch, RowSpan span) {
    if (srcW <= 0 || srcH <= 0 || dstW < srcW || dstH < srcH) return;
    span.first = std::max(span.first, 0);
    span.end = std::min(span.end, dstH);
    if (span.empty()) return;
    Prepare(srcW, srcH, dstW, dstH);
    // The picture rows these output rows are made of, each widened once.
    const int top = rows_[static_cast<size_t>(span.first)].first;
    const int bottom = std::min(srcH - 1, rows_[static_cast<size_t>(span.end - 1)].first + 1);
    for (int r = top; r <= bottom; ++r)
        Expand(src + static_cast<long>(r) * srcPitch, expanded_.data() + static_cast<long>(r) * dstW);
    for (int y = span.first; y < span.end; ++y) {
        const Tap& t = rows_[static_cast<size_t>(y)];
        const uint32_t* a = expanded_.data() + static_cast<long>(t.first) * dstW;
        uint32_t* out = dst + static_cast<long>(y - span.first) * dstPitch;
        if (t.weight == 256) {
            std::memcpy(out, a, static_cast<size_t>(dstW) * 4);
            continue;
        }
        MixRow(reinterpret_cast<const uint8_t*>(a), reinterpret_cast<const uint8_t*>(a + dstW),
               reinterpret_cast<uint8_t*>(out), dstW * 4, static_cast<uint16_t>(t.weight));
    }
}

}  // namespace pelko
