// The frame's hash, taken by the recording machines at every retrace of the game.
#include "platform/record/frame_hash.h"

#include <cstring>

namespace pelko::record {

uint64_t Fnv1a(const uint8_t* bytes, size_t count, uint64_t hash) {
    for (size_t i = 0; i < count; ++i) {
        hash ^= bytes[i];
        hash *= kFnvPrime;
    }
    return hash;
}

uint64_t FrameHash(const Frame* frame) {
    if (!frame || !frame->plane || !frame->palette) return kFnvOffset;
    // Four lanes of eight bytes, each its own chain, so that the multiplications overlap;
    // the lanes are then hashed into one.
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
