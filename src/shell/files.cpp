// File access for the package files and the score file, with errno mapped to the game's
// run-time error codes in this one place.
#include "shell/files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <ctime>
#include <system_error>

#include "common/errors.h"
#include "common/safe_files.h"

namespace pelko {

int ErrorCodeForErrno(int err) {
    switch (err) {
        case ENOENT:
        case ENOTDIR:
            return kErrFileNotFound;
        case ENOSPC:
        case EDQUOT:
        case EFBIG:
            return kErrDiskFull;
        case EACCES:
        case EPERM:
        case EROFS:
        case EISDIR:
            return kErrPermissionDenied;
        case EIO:
            return kErrDiskMediaError;
        default:
            return kErrDiskNotReady;
    }
}

namespace {

[[noreturn]] void Fail(int err, const std::filesystem::path& path) {
    throw RunError(ErrorCodeForErrno(err), path.filename().string() + ": " + std::generic_category().message(err));
}

// Opens without ever waiting: a pipe or a device at a file's name would block the open, or
// every read, with no processor use the hang watchdog could see. Anything that is not a
// regular file cannot be the game's file and counts as missing.
Descriptor OpenGameFile(const std::filesystem::path& path, struct stat& st) {
    Descriptor fd;
    const int err = OpenForReading(AT_FDCWD, path.string(), fd, st);
    // ENXIO: a socket, or a device with nothing behind it.
    if (err != 0 && err != ENXIO) Fail(err, path);
    if (err != 0 || !S_ISREG(st.st_mode))
        throw RunError(kErrFileNotFound, path.filename().string() + ": not a regular file");
    return fd;
}

[[noreturn]] void ReadFailed(const std::filesystem::path& path) {
    throw RunError(kErrDiskMediaError, path.filename().string() + ": read failed");
}

}  // namespace

uint32_t FileLength(const std::filesystem::path& path) {
    struct stat st;
    OpenGameFile(path, st);
    return static_cast<uint32_t>(st.st_size);
}

std::vector<uint8_t> ReadFileBytes(const std::filesystem::path& path, uint64_t offset, uint64_t count) {
    std::vector<uint8_t> bytes = ReadFileHead(path, offset, count);
    if (bytes.size() < count) throw RunError(kErrPastEndOfFile, path.filename().string() + ": input past end of file");
    return bytes;
}

std::vector<uint8_t> ReadFileHead(const std::filesystem::path& path, uint64_t offset, uint64_t count) {
    struct stat st;
    const Descriptor fd = OpenGameFile(path, st);
    std::vector<uint8_t> bytes;
    if (::lseek(fd.get(), static_cast<off_t>(offset), SEEK_SET) < 0) return bytes;
    // In blocks, so that a large count costs memory only for what the file really holds.
    while (bytes.size() < count) {
        const size_t block = static_cast<size_t>(std::min<uint64_t>(count - bytes.size(), 65536));
        const size_t had = bytes.size();
        bytes.resize(had + block);
        const ssize_t got = ReadUpTo(fd.get(), bytes.data() + had, block);
        if (got < 0) ReadFailed(path);
        bytes.resize(had + static_cast<size_t>(got));
        if (static_cast<size_t>(got) < block) break;
    }
    return bytes;
}

void WriteFileReplacing(const std::filesystem::path& path, const std::vector<uint8_t>& bytes) {
    Descriptor folder;
    std::string name;
    int err = OpenParentFolder(path.string(), folder, name);
    if (err == 0) err = ReplaceFile(folder.get(), name, bytes);
    if (err != 0) Fail(err, path);
}

void RemoveLeftoverTemporaries(const std::filesystem::path& folder) {
    const Descriptor fd(::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (fd) RemoveStaleTemporaries(fd.get(), {"PELKO100.SCR", "KBDSCAN.COM"}, std::time(nullptr));
}

}  // namespace pelko
