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

// Every file is opened without waiting; a name that is not a regular file (a pipe, a device,
// a folder) counts as a missing file.

// Length of a file; RunError 53 when it does not exist.
uint32_t FileLength(const std::filesystem::path& path);
// `count` bytes from `offset`; RunError 53 when missing, 62 when the file ends first.
std::vector<uint8_t> ReadFileBytes(const std::filesystem::path& path, uint64_t offset, uint64_t count);
// At most `count` bytes from `offset`, fewer when the file ends first (none when it ends
// before `offset`); RunError 53 when missing. Nothing after them is read.
std::vector<uint8_t> ReadFileHead(const std::filesystem::path& path, uint64_t offset, uint64_t count);
// Replaces the file's contents without ever leaving it half written: the bytes go to a new
// temporary file of a name of its own beside it (".NAME.new-" and 16 hex digits, created
// exclusively, never through a link), flushed to the disk and then renamed over it. A file that is there and
// write-protected stays as it is: RunError 70. The new file keeps the old one's permission bits. Disk failures raise
// their codes and leave no temporary file behind.
void WriteFileReplacing(const std::filesystem::path& path, const std::vector<uint8_t>& bytes);
// Removes the temporaries of the score file and the scanner file in `folder` that writes cut
// short by a kill left behind (old, and no live writer holds them), and nothing else.
void RemoveLeftoverTemporaries(const std::filesystem::path& folder);

}  // namespace pelko
