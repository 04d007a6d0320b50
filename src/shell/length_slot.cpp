// Finding and filling the length slot in an executable's file image.
#include "shell/length_slot.h"

#include <algorithm>
#include <array>
#include <fstream>
#include <iterator>

namespace pelko {

namespace {

// Byte i of the mark, inverted. No object holds the mark here, not even in the debugging
// information: a program that looks for slots and has one of its own (pelko-run, when it stands
// in the package as PELKO100.EXE) must hold no second copy of the mark.
constexpr uint8_t Inverted(int i) { return static_cast<uint8_t>(~std::array<uint8_t, 16>{PELKO_LENGTH_SLOT_MARK}[i]); }
// The inverted mark, read as volatile so that the compiler keeps it so.
const volatile uint8_t kInvertedMark[sizeof(LengthSlot::mark)] = {
    Inverted(0), Inverted(1), Inverted(2),  Inverted(3),  Inverted(4),  Inverted(5),  Inverted(6),  Inverted(7),
    Inverted(8), Inverted(9), Inverted(10), Inverted(11), Inverted(12), Inverted(13), Inverted(14), Inverted(15)};
static_assert(sizeof(LengthSlot::mark) == 16);

}  // namespace

std::optional<size_t> FindLengthSlot(const std::vector<uint8_t>& image) {
    uint8_t mark[sizeof(LengthSlot::mark)];
    for (size_t i = 0; i < sizeof mark; ++i) mark[i] = static_cast<uint8_t>(~kInvertedMark[i]);
    const uint8_t* begin = image.data();
    const uint8_t* end = image.data() + image.size();
    std::optional<size_t> found;
    for (const uint8_t* at = begin;; ++at) {
        at = std::search(at, end, std::begin(mark), std::end(mark));
        if (at == end) break;
        if (found) return std::nullopt;  // a second mark: the slot is not known for sure
        found = static_cast<size_t>(at - begin);
    }
    if (found && *found + sizeof(LengthSlot) > image.size()) return std::nullopt;
    return found;
}

void EncodeLengthSlot(std::vector<uint8_t>& image, size_t offset, const PackageLengths& lengths) {
    const uint32_t v[4] = {lengths.exe, lengths.dat, lengths.readme, lengths.orderForm};
    uint8_t* out = image.data() + offset + sizeof(LengthSlot::mark);
    for (int i = 0; i < 4; ++i)
        for (int b = 0; b < 4; ++b) out[4 * i + b] = static_cast<uint8_t>(v[i] >> (8 * b));
}

std::optional<PackageLengths> ReadRecordedLengths(const std::filesystem::path& exe) {
    std::ifstream in(exe, std::ios::binary);
    if (!in) return std::nullopt;
    const std::vector<uint8_t> image{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    const auto slot = FindLengthSlot(image);
    if (!slot) return std::nullopt;
    const PackageLengths lengths = DecodeLengthSlot(image.data() + *slot + sizeof(LengthSlot::mark));
    if (lengths.exe != image.size()) return std::nullopt;
    return lengths;
}

}  // namespace pelko
