// A 64-bit hash of what the display shows at a retrace: the drawing plane, the display start,
// the palette and the blanking (the plane's logical width is the one the game sets at start-up,
// and is left out). The score is drawn in the plane, so a score that departs changes the hash
// too. The plane is hashed a row at a time (the frame's record rows), and the frame's hash
// combines the rows' hashes with the display start, the palette and the blanking: a hasher
// that follows a frame from checkpoint to checkpoint hashes again only the rows drawn since.
#pragma once
#include <array>
#include <cstddef>
#include <cstdint>

#include "platform/frame.h"

namespace pelko::record {

inline constexpr uint64_t kFnvOffset = 14695981039346656037ull;
inline constexpr uint64_t kFnvPrime = 1099511628211ull;

uint64_t Fnv1a(const uint8_t* bytes, size_t count, uint64_t hash = kFnvOffset);

// Follows one frame and gives its hash at each retrace it is shown.
class FrameHasher {
public:
    // Takes the frame as it is now: the rows written since the last take are hashed again
    // (every row on the first take, for another frame, or for a frame that keeps no record of
    // its rows). Null, or a frame without plane or palette, hashes as no bytes at all.
    void Take(const Frame* frame);
    // The hash of the frame as last taken. The frame itself may be gone by now (the game
    // has ended): the hasher keeps what it needs.
    uint64_t Value() const;
    // The display's frame comes with the game and goes at its end (null): a new frame starts
    // the hasher afresh, and the frame that goes is taken as the game left it.
    void Follow(const Frame* frame);

private:
    const Frame* followed_ = nullptr;  // the display's frame while it is there
    const Frame* frame_ = nullptr;     // the frame taken last, when it had a plane and a palette
    uint64_t takenChanges_ = 0;        // its change count then
    std::array<uint64_t, kRecordRows> rows_{};
    int displayStart_ = 0;
    bool blanked_ = false;
    std::array<uint8_t, kPaletteSize> palette_{};
};

// The frame's hash, as a hasher's first take gives it.
uint64_t FrameHash(const Frame* frame);

// The hash that recordings of version 1 hold: the whole plane at once, then the display start's
// low 16 bits, the blanking and the palette. Only the playback of such a recording takes it.
uint64_t FrameHashVersion1(const Frame* frame);

}  // namespace pelko::record
