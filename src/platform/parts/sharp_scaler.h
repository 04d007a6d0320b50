// Sharp scaling on the processor, for machines that draw without a GPU: each output pixel is
// the mean of the picture's pixels under it, weighted by how much of it each one covers. Most
// output pixels lie inside one picture pixel and are plain copies; only those on a boundary
// mix two neighbours, so every picture pixel keeps the same weight wherever it lies (the
// limit of copying up by whole multiples and then scaling the rest smoothly), and edges stay
// crisp.
#pragma once
#include <cstdint>
#include <vector>

namespace pelko {

class SharpScaler {
public:
    // Scales `src` (srcW x srcH pixels of 0xAARRGGBB, `srcPitch` pixels a row) to `dst`
    // (dstW x dstH, `dstPitch` a row). Only for enlarging: dstW >= srcW and dstH >= srcH.
    void Scale(const uint32_t* src, int srcW, int srcH, int srcPitch, uint32_t* dst, int dstW, int dstH, int dstPitch);

    // Output rows [first, end).
    struct RowSpan {
        int first = 0, end = 0;
        bool empty() const { return end <= first; }
        friend bool operator==(const RowSpan&, const RowSpan&) = default;
    };
    // The output rows that take any of their colour from picture rows [from, to), when
    // srcH rows are scaled to dstH: all a picture that changed only there needs made again.
    static RowSpan OutputRows(int srcH, int dstH, int from, int to);
    // Scale for output rows `rows` only: `dst` points at the first of them. The other rows
    // are left as they are.
    void ScaleRows(const uint32_t* src, int srcW, int srcH, int srcPitch, uint32_t* dst, int dstW, int dstH,
                   int dstPitch, RowSpan rows);

    // Where output position o (of `outSize`) takes its colour: picture pixel `first` with
    // weight `weight` of 256, the next one with the rest.
    struct Tap {
        int first = 0;
        int weight = 256;
        friend bool operator==(const Tap&, const Tap&) = default;
    };
    static std::vector<Tap> Taps(int inSize, int outSize);

private:
    void Prepare(int srcW, int srcH, int dstW, int dstH);
    void Expand(const uint32_t* __restrict srcRow, uint32_t* __restrict out) const;

    struct MixedColumn {
        int x, first, weight;
    };
    int srcW_ = 0, srcH_ = 0, dstW_ = 0, dstH_ = 0;
    std::vector<Tap> rows_;
    std::vector<int> columnFirst_;           // the picture column each output column copies ...
    std::vector<MixedColumn> mixedColumns_;  // ... unless it mixes two
    std::vector<uint32_t> expanded_;         // the picture rows in use, each scaled across
};

}  // namespace pelko
