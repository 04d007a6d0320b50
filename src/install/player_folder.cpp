// The player's folder of the installed game: found by the XDG rules, created private, and kept
// holding byte-identical copies of the installed package files. Copies are written beside
// their names and renamed into place, and no name in the player's folder is ever followed as a
// link, so nothing planted there can redirect a write.
#include "install/player_folder.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace pelko {

namespace {

// An open file descriptor, closed when it goes.
class Fd {
public:
    explicit Fd(int fd) : fd_(fd) {}
    ~Fd() {
        if (fd_ >= 0) ::close(fd_);
    }
    Fd(Fd&& other) noexcept : fd_(other.fd_) { other.fd_ = -1; }
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    int get() const { return fd_; }
    // Closes now and reports the error of the close, as a write's last failure can show there.
    int Close() {
        const int result = ::close(fd_);
        fd_ = -1;
        return result;
    }

private:
    int fd_;
};

[[noreturn]] void Fail(const std::string& what, const std::filesystem::path& path, int err) {
    throw InstallError(what + " " + path.string() + ": " + std::strerror(err));
}

// Reads up to `count` bytes, fewer only at the end of the file; -1 on an error.
ssize_t ReadUpTo(int fd, char* buffer, size_t count) {
    size_t got = 0;
    while (got < count) {
        const ssize_t n = ::read(fd, buffer + got, count - got);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return -1;
        if (n == 0) break;
        got += static_cast<size_t>(n);
    }
    return static_cast<ssize_t>(got);
}

bool WriteAll(int fd, const char* buffer, size_t count) {
    while (count > 0) {
        const ssize_t n = ::write(fd, buffer, count);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return false;
        buffer += n;
        count -= static_cast<size_t>(n);
    }
    return true;
}

Fd OpenInstalled(const std::filesystem::path& installed, struct stat& st) {
    Fd in(::open(installed.c_str(), O_RDONLY | O_CLOEXEC));
    if (in.get() < 0) Fail("cannot read", installed, errno);
    if (::fstat(in.get(), &st) != 0) Fail("cannot read", installed, errno);
    if (!S_ISREG(st.st_mode)) Fail("cannot read", installed, EINVAL);
    return in;
}

constexpr size_t kChunk = 1 << 16;

// Makes the folder and its missing parents, each private to the player; true when the folder
// itself was made here.
bool MakeFolders(const std::filesystem::path& folder) {
    std::filesystem::path so_far;
    bool made = false;
    for (const auto& part : folder) {
        so_far /= part;
        if (part == so_far.root_path() || part.empty()) continue;
        made = ::mkdir(so_far.c_str(), 0700) == 0;
        if (!made && errno != EEXIST) Fail("cannot create", so_far, errno);
    }
    struct stat st;
    if (::stat(folder.c_str(), &st) != 0) Fail("cannot use", folder, errno);
    if (!S_ISDIR(st.st_mode)) Fail("cannot use", folder, ENOTDIR);
    return made;
}

}  // namespace

std::optional<std::filesystem::path> PlayerFolder(const char* xdgDataHome, const char* home) {
    // The XDG rules: a relative path in the variable is not valid and is ignored.
    if (xdgDataHome && xdgDataHome[0] == '/') return std::filesystem::path(xdgDataHome) / "pelko100";
    if (home && home[0] == '/') return std::filesystem::path(home) / ".local" / "share" / "pelko100";
    return std::nullopt;
}

std::filesystem::path InstalledPackageFolder(const std::filesystem::path& launcher,
                                             const std::filesystem::path& launcherToPackage) {
    return (launcher.parent_path() / launcherToPackage).lexically_normal();
}

CopyState CompareCopy(const std::filesystem::path& installed, const std::filesystem::path& copy) {
    struct stat want;
    Fd in = OpenInstalled(installed, want);
    // No link is followed, and a planted pipe cannot make the open wait.
    Fd cp(::open(copy.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (cp.get() < 0) return errno == ENOENT ? CopyState::Missing : CopyState::Unusable;
    struct stat have;
    if (::fstat(cp.get(), &have) != 0 || !S_ISREG(have.st_mode)) return CopyState::Unusable;
    if (have.st_size != want.st_size) return CopyState::Differs;
    std::vector<char> a(kChunk), b(kChunk);
    for (;;) {
        const ssize_t na = ReadUpTo(in.get(), a.data(), kChunk);
        if (na < 0) Fail("cannot read", installed, errno);
        const ssize_t nb = ReadUpTo(cp.get(), b.data(), kChunk);
        if (nb < 0) return CopyState::Unusable;
        if (na != nb || std::memcmp(a.data(), b.data(), static_cast<size_t>(na)) != 0) return CopyState::Differs;
        if (na == 0) return CopyState::Same;
    }
}

void CopyPackageFile(const std::filesystem::path& installed, const std::filesystem::path& folder,
                     const std::string& name) {
    struct stat st;
    Fd in = OpenInstalled(installed, st);
    const std::filesystem::path target = folder / name;
    const std::filesystem::path temp = folder / ("." + name + ".new-" + std::to_string(::getpid()));
    // The temporary name is made new: whatever is found there (a leftover of a run that was
    // cut short, or a planted link) is removed, never written through.
    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, st.st_mode & 0777);
    if (fd < 0 && errno == EEXIST && ::unlink(temp.c_str()) == 0)
        fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, st.st_mode & 0777);
    if (fd < 0) Fail("cannot write", temp, errno);
    Fd out(fd);
    int readErr = 0, writeErr = 0;
    std::vector<char> buffer(kChunk);
    for (;;) {
        const ssize_t n = ReadUpTo(in.get(), buffer.data(), kChunk);
        if (n < 0) readErr = errno;
        if (n <= 0) break;
        if (!WriteAll(out.get(), buffer.data(), static_cast<size_t>(n))) {
            writeErr = errno;
            break;
        }
    }
    // The bytes are on the disk before the name points at them.
    if (readErr == 0 && writeErr == 0 && ::fsync(out.get()) != 0) writeErr = errno;
    if (out.Close() != 0 && writeErr == 0) writeErr = errno;
    if (readErr == 0 && writeErr == 0 && ::rename(temp.c_str(), target.c_str()) == 0) return;
    const int renameErr = errno;
    ::unlink(temp.c_str());
    if (readErr != 0) Fail("cannot read", installed, readErr);
    if (writeErr != 0) Fail("cannot write", temp, writeErr);
    Fail("cannot replace", target, renameErr);
}

PrepareReport PreparePlayerFolder(const std::filesystem::path& installedFolder,
                                  const std::filesystem::path& playerFolder) {
    PrepareReport report;
    report.created = MakeFolders(playerFolder);
    for (const char* name : kPackageFiles) {
        if (CompareCopy(installedFolder / name, playerFolder / name) == CopyState::Same) continue;
        CopyPackageFile(installedFolder / name, playerFolder, name);
        report.copied.push_back(name);
    }
    return report;
}

std::vector<std::string> GameArguments(const std::vector<std::string>& args, const std::filesystem::path& startFolder) {
    std::vector<std::string> out = args;
    for (size_t i = 0; i + 1 < out.size(); ++i) {
        if (out[i] != "--record" && out[i] != "--play" && out[i] != "--settings") continue;
        std::string& file = out[++i];
        if (!file.empty() && file[0] != '/') file = (startFolder / file).string();
    }
    return out;
}

}  // namespace pelko
