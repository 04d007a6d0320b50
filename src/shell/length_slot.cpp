// Finding and filling the length slot in an executable's file image.
#include "shell/length_slot.h"

#include <algorithm>
#include <fstream>
#include <iterator>

namespace pelko {

std::optional<size_t> FindLengthSlot(const std::vector<uint8_t>& image) {
    static constexpr LengthSlot kEmpty = PELKO_EMPTY_LENGTH_SLOT;
    const uint8_t* begin = image.data();
    const uint8_t* end = image.data() + image.size();
    std::optional<size_t> found;
    for (const uint8_t* at = begin;; ++at) {
        at = std::search(at, end, std::begin(kEmpty.mark), std::end(kEmpty.mark));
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
