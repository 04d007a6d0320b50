// File access for the package files and the score file, with errno mapped to the game's
// run-time error codes in this one place.
#include "shell/files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <random>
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

std::vector<uint8_t> ReadFileHead(const std::filesystem::path& path, uint64_t offset, uint64_t count) {
    std::FILE* f = OpenForReading(path);
    std::vector<uint8_t> bytes;
    if (std::fseek(f, static_cast<long>(offset), SEEK_SET) == 0) {
        // In blocks, so that a large count costs memory only for what the file really holds.
        while (bytes.size() < count) {
            const size_t block = static_cast<size_t>(std::min<uint64_t>(count - bytes.size(), 65536));
            const size_t had = bytes.size();
            bytes.resize(had + block);
            const size_t got = std::fread(bytes.data() + had, 1, block, f);
            bytes.resize(had + got);
            if (got < block) break;
        }
    }
    const bool failed = std::ferror(f);
    std::fclose(f);
    if (failed) throw RunError(kErrDiskMediaError, path.filename().string() + ": read failed");
    return bytes;
}

namespace {

// A file that is there and write-protected is not replaced. The superuser may write any
// file, so for it the file's own write bits decide, as they would for the player.
void CheckWritable(const std::filesystem::path& path, const struct stat& st) {
    if (::faccessat(AT_FDCWD, path.c_str(), W_OK, AT_EACCESS) != 0) Fail(errno, path);
    if (::geteuid() == 0 && (st.st_mode & 0222) == 0) Fail(EACCES, path);
}

// A temporary name beside the file with a random tail, so that nobody can plant a link
// there beforehand; the file is created only if the name is free, and never through a link.
int CreateTemporaryBeside(const std::filesystem::path& path, std::filesystem::path& temp) {
    std::random_device random;
    for (int attempt = 0; attempt < 16; ++attempt) {
        const uint64_t tail = (static_cast<uint64_t>(random()) << 32) | random();
        char name[32];
        std::snprintf(name, sizeof name, ".%016llx.new", static_cast<unsigned long long>(tail));
        temp = path;
        temp += name;
        const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
        if (fd >= 0) return fd;
        if (errno != EEXIST) Fail(errno, path);
    }
    Fail(EEXIST, path);
}

// 0, or the errno of the write that failed.
int WriteAll(int fd, const std::vector<uint8_t>& bytes) {
    size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return errno;
        if (n == 0) return ENOSPC;
        done += static_cast<size_t>(n);
    }
    return 0;
}

// The rename is on the disk only once the folder is. A folder that cannot be opened for
// reading cannot be flushed and is left to the system; a file system that does not flush
// folders says EINVAL.
void FlushFolder(const std::filesystem::path& path) {
    std::filesystem::path folder = path.parent_path();
    if (folder.empty()) folder = ".";
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    const int err = ::fsync(fd) != 0 ? errno : 0;
    ::close(fd);
    if (err != 0 && err != EINVAL) Fail(err, path);
}

}  // namespace

void WriteFileReplacing(const std::filesystem::path& path, const std::vector<uint8_t>& bytes) {
    struct stat old {};
    const bool replacesFile = ::lstat(path.c_str(), &old) == 0 && S_ISREG(old.st_mode);
    if (replacesFile) CheckWritable(path, old);
    std::filesystem::path temp;
    const int fd = CreateTemporaryBeside(path, temp);
    int err = WriteAll(fd, bytes);
    if (err == 0 && replacesFile && ::fchmod(fd, old.st_mode & 0777) != 0) err = errno;
    if (err == 0 && ::fsync(fd) != 0) err = errno;
    if (::close(fd) != 0 && err == 0) err = errno;
    if (err == 0 && std::rename(temp.c_str(), path.c_str()) != 0) err = errno;
    if (err != 0) {
        ::unlink(temp.c_str());
        Fail(err, path);
    }
    FlushFolder(path);
}

}  // namespace pelko
