// Reading without waiting, whole replacement through locked temporaries, and the sweep of the
// temporaries that kills left behind.
#include "common/safe_files.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <random>

namespace pelko {

Descriptor& Descriptor::operator=(Descriptor&& other) noexcept {
    if (this != &other) {
        Reset();
        fd_ = other.fd_;
        other.fd_ = -1;
    }
    return *this;
}

void Descriptor::Reset() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
}

int Descriptor::Close() {
    const int result = ::close(fd_) == 0 ? 0 : errno;
    fd_ = -1;
    return result;
}

int OpenForReading(int folder, const std::string& name, Descriptor& out, struct stat& st, bool followLinks) {
    const int flags = O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC | (followLinks ? 0 : O_NOFOLLOW);
    Descriptor fd(::openat(folder, name.c_str(), flags));
    if (!fd) return errno;
    if (::fstat(fd.get(), &st) != 0) return errno;
    // Reads of a regular file never wait anyway; a pipe's reads wait for its writer again.
    if (!S_ISREG(st.st_mode)) ::fcntl(fd.get(), F_SETFL, ::fcntl(fd.get(), F_GETFL) & ~O_NONBLOCK);
    out = std::move(fd);
    return 0;
}

ssize_t ReadUpTo(int fd, void* buffer, size_t count) {
    size_t got = 0;
    while (got < count) {
        const ssize_t n = ::read(fd, static_cast<char*>(buffer) + got, count - got);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return -1;
        if (n == 0) break;
        got += static_cast<size_t>(n);
    }
    return static_cast<ssize_t>(got);
}

int WriteAll(int fd, const void* buffer, size_t count) {
    const char* at = static_cast<const char*>(buffer);
    while (count > 0) {
        const ssize_t n = ::write(fd, at, count);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return errno;
        if (n == 0) return ENOSPC;
        at += n;
        count -= static_cast<size_t>(n);
    }
    return 0;
}

namespace {

constexpr const char* kTemporaryMark = ".new-";
constexpr size_t kTemporaryDigits = 16;

// ".NAME.new-", the part of a temporary's name before its digits.
std::string TemporaryHead(const std::string& name) {
    std::string head(1, '.');
    head.append(name).append(kTemporaryMark);
    return head;
}

}  // namespace

bool IsTemporaryOf(const std::string& entry, const std::string& name) {
    const std::string head = TemporaryHead(name);
    if (entry.size() != head.size() + kTemporaryDigits || entry.compare(0, head.size(), head) != 0) return false;
    for (size_t i = head.size(); i < entry.size(); ++i) {
        const char c = entry[i];
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
    }
    return true;
}

int CreateTemporary(int folder, const std::string& name, mode_t mode, Temporary& out) {
    std::random_device random;
    for (int attempt = 0; attempt < 16; ++attempt) {
        const uint64_t tail = (static_cast<uint64_t>(random()) << 32) | random();
        char digits[kTemporaryDigits + 1];
        std::snprintf(digits, sizeof digits, "%016llx", static_cast<unsigned long long>(tail));
        std::string temp = TemporaryHead(name) + digits;
        Descriptor fd(::openat(folder, temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode));
        if (!fd) {
            if (errno == EEXIST) continue;
            return errno;
        }
        // Nobody else knows the name yet, so the lock is never contended; a file system
        // without locks still gets its write, and the sweep's age rule protects it.
        ::flock(fd.get(), LOCK_EX | LOCK_NB);
        out.fd = std::move(fd);
        out.name = std::move(temp);
        return 0;
    }
    return EEXIST;
}

int RemoveStaleTemporaries(int folder, const std::vector<std::string>& names, time_t now) {
    const int listing = ::openat(folder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (listing < 0) return 0;
    DIR* dir = ::fdopendir(listing);
    if (!dir) {
        ::close(listing);
        return 0;
    }
    std::vector<std::string> stale;
    while (const dirent* entry = ::readdir(dir)) {
        const std::string entryName = entry->d_name;
        bool ours = false;
        for (const std::string& name : names) ours = ours || IsTemporaryOf(entryName, name);
        if (ours) stale.push_back(entryName);
    }
    ::closedir(dir);
    int removed = 0;
    for (const std::string& entryName : stale) {
        Descriptor fd(::openat(folder, entryName.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
        struct stat st;
        if (!fd || ::fstat(fd.get(), &st) != 0 || !S_ISREG(st.st_mode)) continue;
        if (now - st.st_mtime < kStaleTemporaryAge) continue;
        // A live writer holds the lock; the lock taken here is held until the name is gone.
        if (::flock(fd.get(), LOCK_EX | LOCK_NB) != 0) continue;
        // Still the file that was checked: nothing was swapped in under the name meanwhile.
        struct stat now_st;
        if (::fstatat(folder, entryName.c_str(), &now_st, AT_SYMLINK_NOFOLLOW) != 0 || now_st.st_ino != st.st_ino ||
            now_st.st_dev != st.st_dev)
            continue;
        if (::unlinkat(folder, entryName.c_str(), 0) == 0) ++removed;
    }
    return removed;
}

namespace {

// A file that is there and write-protected is not replaced.
int CheckWritable(int folder, const std::string& name, const struct stat& st) {
    if (::faccessat(folder, name.c_str(), W_OK, AT_EACCESS) != 0) return errno;
    if (::geteuid() == 0 && (st.st_mode & 0222) == 0) return EACCES;
    return 0;
}

}  // namespace

int ReplaceFile(int folder, const std::string& name, const std::vector<uint8_t>& bytes) {
    struct stat old {};
    const bool replacesFile = ::fstatat(folder, name.c_str(), &old, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(old.st_mode);
    if (replacesFile)
        if (const int err = CheckWritable(folder, name, old)) return err;
    Temporary temp;
    if (const int err = CreateTemporary(folder, name, 0644, temp)) return err;
    int err = WriteAll(temp.fd.get(), bytes.data(), bytes.size());
    if (err == 0 && replacesFile && ::fchmod(temp.fd.get(), old.st_mode & 0777) != 0) err = errno;
    if (err == 0 && ::fsync(temp.fd.get()) != 0) err = errno;
    // The temporary stays open, and so locked, until it has its name. Its bytes are on the
    // disk by then, so the close has nothing left to report.
    if (err == 0 && ::renameat(folder, temp.name.c_str(), folder, name.c_str()) != 0) err = errno;
    temp.fd.Reset();
    if (err != 0) {
        ::unlinkat(folder, temp.name.c_str(), 0);
        return err;
    }
    // The rename is on the disk only once the folder is. A folder opened only as a path cannot
    // be flushed and is left to the system; a file system that does not flush folders says
    // EINVAL.
    if (::fsync(folder) != 0 && errno != EINVAL && errno != EBADF) return errno;
    return 0;
}

int OpenParentFolder(const std::string& path, Descriptor& folder, std::string& name) {
    const size_t slash = path.find_last_of('/');
    std::string parent;
    if (slash == std::string::npos) {
        parent.assign(1, '.');
        name.assign(path);
    } else {
        parent.assign(path, 0, slash == 0 ? 1 : slash);
        name.assign(path, slash + 1, std::string::npos);
    }
    Descriptor fd(::open(parent.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    // A folder that may be written but not listed is still a place to write.
    if (!fd && errno == EACCES) fd = Descriptor(::open(parent.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC));
    if (!fd) return errno;
    folder = std::move(fd);
    return 0;
}

}  // namespace pelko
