// File access for the package files and the score file, with errno mapped to the game's
// run-time error codes in this one place.
#include "shell/files.h"

#include <cerrno>
#include <cstdio>
#include <fstream>
#include <system_error>

#include "common/errors.h"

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

std::FILE* OpenForReading(const std::filesystem::path& path) {
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) Fail(errno, path);
    return f;
}

}  // namespace

uint32_t FileLength(const std::filesystem::path& path) {
    std::FILE* f = OpenForReading(path);
    std::fseek(f, 0, SEEK_END);
    long n = std::ftell(f);
    std::fclose(f);
    return static_cast<uint32_t>(n < 0 ? 0 : n);
}

std::vector<uint8_t> ReadFileBytes(const std::filesystem::path& path, uint64_t offset, uint64_t count) {
    std::FILE* f = OpenForReading(path);
    std::vector<uint8_t> bytes(count);
    size_t got = 0;
    if (std::fseek(f, static_cast<long>(offset), SEEK_SET) == 0) got = std::fread(bytes.data(), 1, count, f);
    const bool failed = std::ferror(f);
    std::fclose(f);
    if (failed) throw RunError(kErrDiskMediaError, path.filename().string() + ": read failed");
    if (got < count) throw RunError(kErrPastEndOfFile, path.filename().string() + ": input past end of file");
    return bytes;
}

std::vector<uint8_t> ReadFileRest(const std::filesystem::path& path, uint64_t offset) {
    std::FILE* f = OpenForReading(path);
    std::vector<uint8_t> bytes;
    if (std::fseek(f, static_cast<long>(offset), SEEK_SET) == 0) {
        uint8_t buf[8192];
        size_t n;
        while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) bytes.insert(bytes.end(), buf, buf + n);
    }
    const bool failed = std::ferror(f);
    std::fclose(f);
    if (failed) throw RunError(kErrDiskMediaError, path.filename().string() + ": read failed");
    return bytes;
}

void WriteFileReplacing(const std::filesystem::path& path, const std::vector<uint8_t>& bytes) {
    std::filesystem::path temp = path;
    temp += ".new";
    std::FILE* f = std::fopen(temp.c_str(), "wb");
    if (!f) Fail(errno, path);
    size_t put = bytes.empty() ? 0 : std::fwrite(bytes.data(), 1, bytes.size(), f);
    int err = put < bytes.size() ? errno : 0;
    if (std::fflush(f) != 0 && err == 0) err = errno;
    if (std::fclose(f) != 0 && err == 0) err = errno;
    if (err == 0 && std::rename(temp.c_str(), path.c_str()) != 0) err = errno;
    if (err != 0) {
        std::remove(temp.c_str());
        Fail(err, path);
    }
}

}  // namespace pelko
