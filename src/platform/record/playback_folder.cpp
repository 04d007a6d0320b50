// The playback's private folder: made and filled, locked while in use, removed at the end,
// on a signal that ends the process, or by a later playback once its owner is gone.
#include "platform/record/playback_folder.h"

#include <fcntl.h>
#include <stdlib.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <atomic>
#include <cctype>
#include <cerrno>
#include <climits>
#include <cstddef>
#include <cstring>
#include <system_error>

namespace pelko::record {

namespace fs = std::filesystem;

namespace {

constexpr const char* kPrefix = "pelko-play-";

// What the signal handler needs to remove the armed folder. A handler can reach nothing
// else, so this one slot is the process's; only async-signal-safe calls ever use it.
struct ArmedFolder {
    std::atomic<int> fd{-1};
    char path[PATH_MAX] = {};
};
ArmedFolder armed;

// Empties the folder open at `fd` with system calls alone (the game writes no subfolders
// there), a few rounds in case the game was writing at that moment.
void EmptyFolderFromHandler(int fd) {
    struct Entry {
        uint64_t ino;
        int64_t off;
        unsigned short reclen;
        unsigned char type;
        char name[1];
    };
    alignas(8) char buffer[4096];
    for (int round = 0; round < 4; ++round) {
        bool removed = false;
        ::lseek(fd, 0, SEEK_SET);
        for (;;) {
            const long n = ::syscall(SYS_getdents64, fd, buffer, sizeof buffer);
            if (n <= 0) break;
            for (long at = 0; at < n;) {
                const auto* entry = reinterpret_cast<const Entry*>(buffer + at);
                const char* name = buffer + at + offsetof(Entry, name);
                at += entry->reclen;
                if (std::strcmp(name, ".") == 0 || std::strcmp(name, "..") == 0) continue;
                removed = ::unlinkat(fd, name, 0) == 0 || removed;
            }
        }
        if (!removed) break;
    }
}

void RemoveArmedFolder(int sig) {
    const int fd = armed.fd.exchange(-1);
    if (fd >= 0) {
        EmptyFolderFromHandler(fd);
        ::rmdir(armed.path);
    }
    // Then the process ends as the signal ends it, so its parent sees the same.
    struct sigaction plain {};
    plain.sa_handler = SIG_DFL;
    ::sigaction(sig, &plain, nullptr);
    sigset_t set;
    sigemptyset(&set);
    sigaddset(&set, sig);
    ::sigprocmask(SIG_UNBLOCK, &set, nullptr);
    ::raise(sig);
}

// "pelko-play-PID-XXXXXX": the owner's process number, and mkdtemp's six characters.
bool OwnerOf(const std::string& name, pid_t& pid) {
    const size_t prefix = std::strlen(kPrefix);
    if (name.compare(0, prefix, kPrefix) != 0) return false;
    const size_t dash = name.find('-', prefix);
    if (dash == std::string::npos || dash == prefix || dash - prefix > 9 || name.size() != dash + 7) return false;
    long value = 0;
    for (size_t i = prefix; i < dash; ++i) {
        if (name[i] < '0' || name[i] > '9') return false;
        value = value * 10 + (name[i] - '0');
    }
    for (size_t i = dash + 1; i < name.size(); ++i)
        if (!std::isalnum(static_cast<unsigned char>(name[i]))) return false;
    pid = static_cast<pid_t>(value);
    return value > 0;
}

}  // namespace

int RemoveStalePlaybackFolders(const fs::path& temp) {
    int removed = 0;
    std::error_code ec;
    for (fs::directory_iterator it(temp, ec), end; !ec && it != end; it.increment(ec)) {
        const fs::path folder = it->path();
        pid_t owner;
        if (!OwnerOf(folder.filename().string(), owner) || owner == ::getpid()) continue;
        // The owner is gone only when no process has its number (one that has it now keeps the
        // folder, whoever it is).
        if (::kill(owner, 0) == 0 || errno != ESRCH) continue;
        Descriptor fd(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
        struct stat st;
        if (!fd || ::fstat(fd.get(), &st) != 0 || st.st_uid != ::geteuid()) continue;
        // A process of another process-number space may still use it: it holds the lock.
        if (::flock(fd.get(), LOCK_EX | LOCK_NB) != 0) continue;
        std::error_code removeError;
        if (fs::remove_all(folder, removeError) > 0 && !removeError) ++removed;
    }
    return removed;
}

PlaybackFolder::PlaybackFolder(const fs::path& from) {
    const fs::path temp = fs::temp_directory_path();
    RemoveStalePlaybackFolders(temp);
    std::string pattern = (temp / (kPrefix + std::to_string(::getpid()) + "-XXXXXX")).string();
    if (!::mkdtemp(pattern.data()))
        throw fs::filesystem_error("cannot make a folder for the playback", pattern,
                                   std::error_code(errno, std::generic_category()));
    path_ = pattern;
    try {
        folder_ = Descriptor(::open(path_.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
        if (!folder_ || ::flock(folder_.get(), LOCK_EX | LOCK_NB) != 0)
            throw fs::filesystem_error("cannot lock the folder of the playback", path_,
                                       std::error_code(errno, std::generic_category()));
        for (const char* name : {"PELKO100.EXE", "PELKO100.DAT", "KBDSCAN.COM", "README.DOX", "ORDRFORM.DOX"}) {
            // Only regular files, opened without waiting: a pipe at a name is no package file.
            Descriptor in;
            struct stat st;
            if (OpenForReading(AT_FDCWD, (from / name).string(), in, st) != 0 || !S_ISREG(st.st_mode)) continue;
            Descriptor out(
                ::openat(folder_.get(), name, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, st.st_mode & 0777));
            int err = out ? 0 : errno;
            std::vector<char> buffer(1 << 16);
            while (err == 0) {
                const ssize_t n = ReadUpTo(in.get(), buffer.data(), buffer.size());
                if (n < 0) err = errno;
                if (n <= 0) break;
                err = WriteAll(out.get(), buffer.data(), static_cast<size_t>(n));
            }
            if (err != 0)
                throw fs::filesystem_error("cannot copy the package file for the playback", from / name, path_ / name,
                                           std::error_code(err, std::generic_category()));
        }
    } catch (...) {
        std::error_code ec;
        fs::remove_all(path_, ec);
        throw;
    }
}

void PlaybackFolder::RemoveOnSignals(std::initializer_list<int> signals) {
    const std::string text = path_.string();
    if (armed.fd.load() != -1 || text.size() >= sizeof armed.path) return;
    std::memcpy(armed.path, text.c_str(), text.size() + 1);
    armed.fd.store(folder_.get());
    struct sigaction action {};
    action.sa_handler = RemoveArmedFolder;
    sigemptyset(&action.sa_mask);
    for (int sig : signals) sigaddset(&action.sa_mask, sig);
    for (int sig : signals) {
        struct sigaction old {};
        if (::sigaction(sig, &action, &old) == 0) replaced_.emplace_back(sig, old);
    }
}

PlaybackFolder::~PlaybackFolder() {
    if (!replaced_.empty()) {
        for (const auto& [sig, old] : replaced_) ::sigaction(sig, &old, nullptr);
        armed.fd.store(-1);
    }
    std::error_code ec;
    fs::remove_all(path_, ec);
}

}  // namespace pelko::record
