// The player's folder of the installed game: found by the XDG rules, created private, and kept
// holding byte-identical copies of the installed package files. The folder is opened once,
// never through a link, and checked to be the player's own; every later step works in that
// open folder, so the folder checked is the folder written. Copies are written beside their
// names and renamed into place, and no name in the folder is ever followed as a link.
#include "install/player_folder.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <ctime>

namespace pelko {

namespace {

[[noreturn]] void Fail(const std::string& what, const std::filesystem::path& path, int err) {
    throw InstallError(what + " " + path.string() + ": " + std::strerror(err));
}

Descriptor OpenInstalled(const std::filesystem::path& installed, struct stat& st) {
    Descriptor in;
    if (const int err = OpenForReading(AT_FDCWD, installed.string(), in, st)) Fail("cannot read", installed, err);
    if (!S_ISREG(st.st_mode)) Fail("cannot read", installed, EINVAL);
    return in;
}

constexpr size_t kChunk = 1 << 16;

// Makes the folder's missing parents and the folder itself, each private to the player; true
// when the folder itself was made here.
bool MakeFolders(const std::filesystem::path& folder) {
    std::filesystem::path so_far;
    bool made = false;
    for (const auto& part : folder) {
        so_far /= part;
        if (part == so_far.root_path() || part.empty()) continue;
        made = ::mkdir(so_far.c_str(), 0700) == 0;
        if (!made && errno != EEXIST) Fail("cannot create", so_far, errno);
    }
    return made;
}

}  // namespace

Descriptor OpenPlayerFolder(const std::filesystem::path& folder, bool& created) {
    created = MakeFolders(folder);
    // The folder itself is never reached through a link at its name.
    Descriptor fd(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    struct stat st;
    if (!fd && (errno == ELOOP || errno == ENOTDIR) && ::lstat(folder.c_str(), &st) == 0 && S_ISLNK(st.st_mode))
        throw InstallError("cannot use " + folder.string() +
                           ": it is a link, not a folder (remove the link; the next start makes the folder)");
    if (!fd) Fail("cannot use", folder, errno);
    if (::fstat(fd.get(), &st) != 0) Fail("cannot use", folder, errno);
    if (st.st_uid != ::geteuid())
        throw InstallError("cannot use " + folder.string() +
                           ": it belongs to another user (remove it, or set XDG_DATA_HOME to a folder of your own)");
    if ((st.st_mode & (S_IWGRP | S_IWOTH)) != 0)
        throw InstallError("cannot use " + folder.string() +
                           ": other users can write in it (make it private: chmod go-w " + folder.string() + ")");
    return fd;
}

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

std::filesystem::path InstalledPackage::File(const std::string& name) const {
    return (name == "PELKO100.EXE" ? programFolder : dataFolder) / name;
}

CopyState CompareCopy(const std::filesystem::path& installed, int folder, const std::string& name) {
    struct stat want;
    Descriptor in = OpenInstalled(installed, want);
    // No link is followed, and a planted pipe cannot make the open wait.
    Descriptor cp;
    struct stat have;
    if (const int err = OpenForReading(folder, name, cp, have, false))
        return err == ENOENT ? CopyState::Missing : CopyState::Unusable;
    if (!S_ISREG(have.st_mode)) return CopyState::Unusable;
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

void CopyPackageFile(const std::filesystem::path& installed, int folder, const std::filesystem::path& folderPath,
                     const std::string& name) {
    struct stat st;
    Descriptor in = OpenInstalled(installed, st);
    const std::filesystem::path target = folderPath / name;
    // A new temporary of the game's own shape, locked while it is written: a planted link or a
    // leftover at some other name is never written through.
    Temporary temp;
    if (const int err = CreateTemporary(folder, name, st.st_mode & 0777, temp)) Fail("cannot write", target, err);
    const std::filesystem::path tempPath = folderPath / temp.name;
    int readErr = 0, writeErr = 0;
    std::vector<char> buffer(kChunk);
    for (;;) {
        const ssize_t n = ReadUpTo(in.get(), buffer.data(), kChunk);
        if (n < 0) readErr = errno;
        if (n <= 0) break;
        if ((writeErr = WriteAll(temp.fd.get(), buffer.data(), static_cast<size_t>(n))) != 0) break;
    }
    // The bytes are on the disk before the name points at them.
    if (readErr == 0 && writeErr == 0 && ::fsync(temp.fd.get()) != 0) writeErr = errno;
    if (readErr == 0 && writeErr == 0 && ::renameat(folder, temp.name.c_str(), folder, name.c_str()) == 0) {
        // And the new name is on the disk once the folder is.
        ::fsync(folder);
        return;
    }
    const int renameErr = errno;
    ::unlinkat(folder, temp.name.c_str(), 0);
    if (readErr != 0) Fail("cannot read", installed, readErr);
    if (writeErr != 0) Fail("cannot write", tempPath, writeErr);
    Fail("cannot replace", target, renameErr);
}

PrepareReport PreparePlayerFolder(const InstalledPackage& installed, const std::filesystem::path& playerFolder) {
    PrepareReport report;
    report.folder = OpenPlayerFolder(playerFolder, report.created);
    const int folder = report.folder.get();
    RemoveStaleTemporaries(folder, {kPackageFiles.begin(), kPackageFiles.end()}, std::time(nullptr));
    for (const char* name : kPackageFiles) {
        if (CompareCopy(installed.File(name), folder, name) == CopyState::Same) continue;
        CopyPackageFile(installed.File(name), folder, playerFolder, name);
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
