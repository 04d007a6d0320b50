// The record of the package files' lengths that PELKO100.EXE carries inside itself: a 16-byte
// mark followed by four 32-bit little-endian lengths (executable, data file, read-me, order
// form). The build writes the lengths into the linked executable (tools/stamp_lengths.cpp);
// the executable reads its own copy, and pelko-run reads the one of the executable built
// beside it.
#pragma once
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <vector>

#include "shell/package_checks.h"

namespace pelko {

struct LengthSlot {
    uint8_t mark[16];
    uint8_t lengths[16];
};

// The slot's mark, and the slot as the compiler lays it down: the mark, then lengths of 0 until
// the build writes them.
#define PELKO_LENGTH_SLOT_MARK 0xB7, 'P', 'E', 'L', 'K', 'O', '1', '0', '0', '-', 'L', 'E', 'N', 'G', 0x5E, 0xC3
#define PELKO_EMPTY_LENGTH_SLOT         \
    {                                   \
        {PELKO_LENGTH_SLOT_MARK}, { 0 } \
    }

inline PackageLengths DecodeLengthSlot(const volatile uint8_t* lengths) {
    uint32_t v[4];
    for (int i = 0; i < 4; ++i)
        v[i] = uint32_t(lengths[4 * i]) | uint32_t(lengths[4 * i + 1]) << 8 | uint32_t(lengths[4 * i + 2]) << 16 |
               uint32_t(lengths[4 * i + 3]) << 24;
    return {v[0], v[1], v[2], v[3]};
}

// Where the one slot of a file image starts; nothing when the image holds no slot or more than one.
std::optional<size_t> FindLengthSlot(const std::vector<uint8_t>& image);
// Writes the lengths into the slot that starts at `offset` of the image.
void EncodeLengthSlot(std::vector<uint8_t>& image, size_t offset, const PackageLengths& lengths);
// The lengths recorded in an executable file; nothing when it cannot be read, holds no slot,
// or was never stamped (its recorded length is not its own).
std::optional<PackageLengths> ReadRecordedLengths(const std::filesystem::path& exe);

}  // namespace pelko
