// Files in the game's folder, with failures turned into the game's numbered run-time
// errors (53 not found, 62 past end of file, 61 disk full, 70 permission denied, ...).
#pragma once
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace pelko {

// The run-time error code for an errno value of a failed file operation.
int ErrorCodeForErrno(int err);

// Length of a file; RunError 53 when it does not exist.
uint32_t FileLength(const std::filesystem::path& path);
// `count` bytes from `offset`; RunError 53 when missing, 62 when the file ends first.
std::vector<uint8_t> ReadFileBytes(const std::filesystem::path& path, uint64_t offset, uint64_t count);
// The whole file from `offset` to its end; RunError 53 when missing.
std::vector<uint8_t> ReadFileRest(const std::filesystem::path& path, uint64_t offset);
// Replaces the file's contents without ever leaving it half written: the bytes go to a
// temporary file beside it that is then renamed over it. Disk failures raise their codes.
void WriteFileReplacing(const std::filesystem::path& path, const std::vector<uint8_t>& bytes);

}  // namespace pelko
