// The frame's hash, taken by the recording machines at their checkpoints and at the game's end:
// a row's hash is made again only when the display wrote in the row.
#include "platform/record/frame_hash.h"

#include <algorithm>
#include <cstring>

namespace pelko::record {

namespace {

// Eight bytes at a step in four lanes, each its own chain, so that the multiplications overlap;
// the lanes are then folded into one. Any one differing step changes the hash. `count` is a
// multiple of 32.
inline uint64_t Word(const uint8_t* at) {
    uint64_t word;
    std::memcpy(&word, at, sizeof word);
    return word;
}
uint64_t LaneHash(const uint8_t* bytes, size_t count, uint64_t seed) {
    uint64_t a = seed, b = seed + 1, c = seed + 2, d = seed + 3;
    for (size_t i = 0; i < count; i += 32) {
        a = (a ^ Word(bytes + i)) * kFnvPrime;
        b = (b ^ Word(bytes + i + 8)) * kFnvPrime;
        c = (c ^ Word(bytes + i + 16)) * kFnvPrime;
        d = (d ^ Word(bytes + i + 24)) * kFnvPrime;
    }
    return (((a ^ b) * kFnvPrime ^ c) * kFnvPrime ^ d) * kFnvPrime;
}

// The pixels of record row `row`: a whole row of the plane, or its last 768 pixels.
size_t RowPixels(int row) {
    return static_cast<size_t>(std::min(kPlaneRowPixels, kPlanePixels - row * kPlaneRowPixels));
}
static_assert(kPlaneRowPixels % 32 == 0 && kPlanePixels % kPlaneRowPixels % 32 == 0);

uint64_t RowHash(const Frame& frame, int row) {
    return LaneHash(frame.plane + static_cast<size_t>(row) * kPlaneRowPixels, RowPixels(row), kFnvOffset);
}

}  // namespace

uint64_t Fnv1a(const uint8_t* bytes, size_t count, uint64_t hash) {
    for (size_t i = 0; i < count; ++i) {
        hash ^= bytes[i];
        hash *= kFnvPrime;
    }
    return hash;
}

void FrameHasher::Take(const Frame* frame) {
    if (!frame || !frame->plane || !frame->palette) {
        frame_ = nullptr;
        return;
    }
    // A count that went back belongs to another display at the same place.
    const bool follows = frame == frame_ && frame->rowChanges && frame->changes >= takenChanges_;
    if (follows && frame->changes == takenChanges_) return;  // nothing drawn, nothing moved
    for (int row = 0; row < kRecordRows; ++row)
        if (!follows || frame->rowChanges[row] > takenChanges_) rows_[row] = RowHash(*frame, row);
    frame_ = frame;
    takenChanges_ = frame->changes;
    displayStart_ = frame->displayStart;
    blanked_ = frame->blanked;
    std::copy_n(frame->palette, kPaletteSize, palette_.begin());
}

uint64_t FrameHasher::Value() const {
    if (!frame_) return kFnvOffset;
    uint64_t hash = kFnvOffset;
    for (uint64_t row : rows_) hash = (hash ^ row) * kFnvPrime;
    const uint32_t start = static_cast<uint32_t>(displayStart_);
    const uint8_t tail[5] = {static_cast<uint8_t>(start), static_cast<uint8_t>(start >> 8),
                             static_cast<uint8_t>(start >> 16), static_cast<uint8_t>(start >> 24),
                             static_cast<uint8_t>(blanked_ ? 1 : 0)};
    hash = Fnv1a(tail, sizeof tail, hash);
    return Fnv1a(palette_.data(), palette_.size(), hash);
}

void FrameHasher::Follow(const Frame* frame) {
    if (frame == nullptr && followed_)
        Take(followed_);
    else if (frame != nullptr)
        *this = FrameHasher{};
    followed_ = frame;
}

uint64_t FrameHash(const Frame* frame) {
    FrameHasher hasher;
    hasher.Take(frame);
    return hasher.Value();
}

uint64_t FrameHashVersion1(const Frame* frame) {
    if (!frame || !frame->plane || !frame->palette) return kFnvOffset;
    uint64_t lanes[4] = {kFnvOffset, kFnvOffset + 1, kFnvOffset + 2, kFnvOffset + 3};
    static_assert(kPlanePixels % 32 == 0);
    for (size_t i = 0; i < static_cast<size_t>(kPlanePixels); i += 32) {
        for (int k = 0; k < 4; ++k) {
            uint64_t word;
            std::memcpy(&word, frame->plane + i + 8 * k, sizeof word);
            lanes[k] = (lanes[k] ^ word) * kFnvPrime;
        }
    }
    uint64_t hash = Fnv1a(reinterpret_cast<const uint8_t*>(lanes), sizeof lanes);
    const uint8_t tail[3] = {static_cast<uint8_t>(frame->displayStart & 0xFF),
                             static_cast<uint8_t>((frame->displayStart >> 8) & 0xFF),
                             static_cast<uint8_t>(frame->blanked ? 1 : 0)};
    hash = Fnv1a(tail, sizeof tail, hash);
    return Fnv1a(frame->palette, 16, hash);
}

}  // namespace pelko::record
