// A 64-bit FNV-1a hash of what the display shows at a retrace: the whole drawing plane, the
// display start, the palette and the blanking (the plane's logical width is the one the game
// sets at start-up, and is left out). The score is drawn in the plane, so a score
// that departs changes the hash too. The plane is hashed eight bytes at a step in four
// lanes, so that a hash at every retrace costs little; any one differing step still changes
// the hash.
#pragma once
#include <cstddef>
#include <cstdint>

#include "platform/frame.h"

namespace pelko::record {

inline constexpr uint64_t kFnvOffset = 14695981039346656037ull;
inline constexpr uint64_t kFnvPrime = 1099511628211ull;

uint64_t Fnv1a(const uint8_t* bytes, size_t count, uint64_t hash = kFnvOffset);

// The frame's hash; a machine with no frame attached yet hashes as no bytes at all. The
// recording machines take it at every retrace: once the game has ended, its frame is gone.
uint64_t FrameHash(const Frame* frame);

}  // namespace pelko::record
