// Whole pictures checked against golden PNGs kept in the repository. A missing golden is
// written from the actual picture and the check fails, so that someone looks at it before it
// is committed; a mismatch leaves the actual picture beside the golden as NAME-ACTUAL.png.
#pragma once
#include <filesystem>
#include <string>

namespace pelko::test {

// Where a mismatch leaves the actual picture: NAME-ACTUAL.png beside NAME.png.
std::filesystem::path ActualPathFor(const std::filesystem::path& golden);

// Compares the 8-bit indexed PNG at ACTUAL with GOLDEN: size, palette and every colour index.
// Returns "" when they are equal; otherwise says what differs (for pixels the count and the
// first difference in reading order) and writes GOLDEN (when it is missing) or its
// NAME-ACTUAL.png (on a mismatch).
std::string CompareWithGolden(const std::filesystem::path& actual, const std::filesystem::path& golden);

}  // namespace pelko::test
