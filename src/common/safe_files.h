// Files in a folder read and written safely, shared by the game, the recordings and the
// installed command: opened without ever waiting, replaced whole through a temporary name of
// the game's own, and the temporaries of writes cut short by a kill cleared away later.
#pragma once
#include <sys/stat.h>
#include <sys/types.h>

#include <cstdint>
#include <ctime>
#include <string>
#include <vector>

namespace pelko {

// An open descriptor, closed when it goes.
class Descriptor {
public:
    Descriptor() = default;
    explicit Descriptor(int fd) : fd_(fd) {}
    ~Descriptor() { Reset(); }
    Descriptor(Descriptor&& other) noexcept : fd_(other.fd_) { other.fd_ = -1; }
    Descriptor& operator=(Descriptor&& other) noexcept;
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;

    int get() const { return fd_; }
    explicit operator bool() const { return fd_ >= 0; }
    void Reset();
    // Closes now; 0, or the errno of the close (a write's last failure can show there).
    int Close();

private:
    int fd_ = -1;
};

// Opens `name` (relative to the folder descriptor `folder`, or AT_FDCWD) for reading without
// waiting: a pipe or a device at the name never blocks the open, and no terminal becomes the
// controlling one. Fills `st` from the open file. 0, or the errno of the open. The caller
// decides what a file that is not regular means; a pipe is read with blocking reads again.
int OpenForReading(int folder, const std::string& name, Descriptor& out, struct stat& st, bool followLinks = true);

// Reads up to `count` bytes, fewer only at the end of the file; -1 with errno on an error.
ssize_t ReadUpTo(int fd, void* buffer, size_t count);
// 0, or the errno of the write that failed (a write that takes nothing counts as ENOSPC).
int WriteAll(int fd, const void* buffer, size_t count);

// A temporary file for `name`: ".NAME.new-" and 16 random lowercase hex digits, made
// exclusively in the folder (never through a link) and locked for as long as it is open, so
// that a sweep can tell a write in progress from one a kill cut short.
struct Temporary {
    Descriptor fd;
    std::string name;
};
int CreateTemporary(int folder, const std::string& name, mode_t mode, Temporary& out);
// Whether `entry` is a name CreateTemporary gives for `name`.
bool IsTemporaryOf(const std::string& entry, const std::string& name);

// A temporary is a leftover once it is this old and nobody holds its lock: far longer than a
// save or a copy of the package takes.
inline constexpr time_t kStaleTemporaryAge = 10 * 60;

// Removes from `folder` the temporaries of `names` left by writes cut short: names of the
// temporaries' own shape, regular files (never a link), older than kStaleTemporaryAge at
// `now` and not locked by any live process. Nothing else is touched. Returns how many.
int RemoveStaleTemporaries(int folder, const std::vector<std::string>& names, time_t now);

// Replaces `name` in `folder` with `bytes` and never leaves it half written: the bytes go to
// a temporary beside it, flushed to the disk, which is then renamed over the name, and the
// folder is flushed. A name that is a link or anything but a regular file is replaced, never
// written through. A regular file that is there and write-protected stays as it is (EACCES;
// the superuser, who may write anything, is held to the file's own write bits); the new file
// keeps the old one's permission bits. 0, or the errno of what failed, with no temporary
// left behind.
int ReplaceFile(int folder, const std::string& name, const std::vector<uint8_t>& bytes);

// The folder holding `path` and the name in it, opened for ReplaceFile and the sweeps.
// 0, or the errno of the open.
int OpenParentFolder(const std::string& path, Descriptor& folder, std::string& name);

}  // namespace pelko
