// The recording's files: the package facts of its header, the recording read from the disk,
// the package it must match and the recorded score table put in place.
#include "platform/record/recording_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <vector>

#include "common/safe_files.h"
#include "platform/record/frame_hash.h"

namespace pelko::record {

namespace fs = std::filesystem;

namespace {
constexpr const char* kDataFile = "PELKO100.DAT";
constexpr const char* kScoreFile = "PELKO100.SCR";
// No recording of ours is near this size (a few kilobytes a minute of play).
constexpr uint64_t kLargestRecording = 256u << 20;

// The folder's own file `name` opened for reading, when it is a regular file: a pipe or a
// device at the name is no file of the package, and is never waited on.
bool OpenPackageFile(const fs::path& folder, const char* name, Descriptor& fd) {
    struct stat st;
    return OpenForReading(AT_FDCWD, (folder / name).string(), fd, st) == 0 && S_ISREG(st.st_mode);
}

std::optional<uint64_t> FileHash(const fs::path& path) {
    Descriptor fd;
    if (!OpenPackageFile(path.parent_path(), path.filename().c_str(), fd)) return std::nullopt;
    uint64_t hash = kFnvOffset;
    std::vector<uint8_t> buf(65536);
    for (;;) {
        const ssize_t n = ReadUpTo(fd.get(), buf.data(), buf.size());
        if (n < 0) return std::nullopt;
        if (n == 0) return hash;
        hash = Fnv1a(buf.data(), static_cast<size_t>(n), hash);
    }
}
}  // namespace

RecordingHeader ReadPackageFacts(const fs::path& folder) {
    RecordingHeader header;
    header.dataHash = FileHash(folder / kDataFile);
    // What the game will find: a score file that is no regular file counts as none.
    Descriptor fd;
    if (OpenPackageFile(folder, kScoreFile, fd)) {
        std::vector<uint8_t> bytes(kMaxScoreBytes);
        const ssize_t n = ReadUpTo(fd.get(), bytes.data(), bytes.size());
        bytes.resize(n < 0 ? 0 : static_cast<size_t>(n));
        header.scores = std::move(bytes);
    }
    return header;
}

bool LoadRecording(const fs::path& path, Recording& out, std::string& error) {
    auto refuse = [&](const std::string& why) {
        error = "cannot read recording '" + path.string() + "': " + why;
        return false;
    };
    Descriptor fd;
    struct stat st;
    if (const int err = OpenForReading(AT_FDCWD, path.string(), fd, st)) return refuse(std::strerror(err));
    // A file, or a pipe (a recording handed on by another program); a device or a folder never.
    if (S_ISDIR(st.st_mode)) return refuse(std::strerror(EISDIR));
    if (!S_ISREG(st.st_mode) && !S_ISFIFO(st.st_mode)) return refuse("not a file");
    uint64_t total = 0;
    int readErr = 0;
    const bool parsed = ReadRecording(
        [&](char* buffer, size_t size) -> long {
            const ssize_t n = ReadUpTo(fd.get(), buffer, size);
            if (n < 0) {
                readErr = errno;
                return -1;
            }
            total += static_cast<uint64_t>(n);
            if (total > kLargestRecording) {
                readErr = EFBIG;
                return -1;
            }
            return static_cast<long>(n);
        },
        out, error);
    if (readErr == EFBIG)
        return refuse("larger than " + std::to_string(kLargestRecording >> 20) + " MB, far more than any game holds");
    if (readErr != 0) return refuse(std::strerror(readErr));
    return parsed;
}

std::string PackageMismatch(const Recording& recording, const fs::path& folder) {
    struct stat st;
    if (::stat(folder.c_str(), &st) != 0)
        return "no package folder '" + folder.string() + "' (" + std::strerror(errno) + ")";
    if (!S_ISDIR(st.st_mode)) return "no package folder '" + folder.string() + "' (" + std::strerror(ENOTDIR) + ")";
    const auto here = FileHash(folder / kDataFile);
    if (here == recording.header.dataHash) return "";
    auto name = [](const std::optional<uint64_t>& h) { return h ? HashText(*h) : std::string("none"); };
    return "the recording was made with another package (its PELKO100.DAT hash is " + name(recording.header.dataHash) +
           ", the one in '" + folder.string() + "' is " + name(here) + ")";
}

bool PutRecordedScores(const fs::path& folder, const RecordingHeader& header) {
    Descriptor fd(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!fd) return false;
    // No score file: whatever stands at the name goes (a link itself, never what it names).
    if (!header.scores) return ::unlinkat(fd.get(), kScoreFile, 0) == 0 || errno == ENOENT;
    // Written as the game saves its table: whole, and never through a link.
    return ReplaceFile(fd.get(), kScoreFile, *header.scores) == 0;
}

std::string EndedMessage(const PlaybackEnded& ended) {
    switch (ended.why) {
        case PlaybackEnded::kLimit:
            return "replay: the recorded run was cut off here, after retrace " + std::to_string(ended.retrace);
        case PlaybackEnded::kCutShort:
            return "replay: the recording ends without an end line; played to retrace " + std::to_string(ended.retrace);
        case PlaybackEnded::kStopped:
            return "replay: stopped at retrace " + std::to_string(ended.retrace);
    }
    return "";
}

std::string DivergedMessage(const PlaybackDiverged& diverged) {
    return "replay diverged at retrace " + std::to_string(diverged.retrace);
}

}  // namespace pelko::record
