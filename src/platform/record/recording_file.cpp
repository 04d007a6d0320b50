#include "platform/record/recording_file.h"

#include <fstream>
#include <iterator>
#include <system_error>
#include <vector>

#include "platform/record/frame_hash.h"

namespace pelko::record {

namespace fs = std::filesystem;

namespace {
constexpr const char* kDataFile = "PELKO100.DAT";
constexpr const char* kScoreFile = "PELKO100.SCR";
// No recording of ours is near this size (a few kilobytes a minute of play).
constexpr std::uintmax_t kLargestRecording = 256u << 20;

std::optional<uint64_t> FileHash(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    uint64_t hash = kFnvOffset;
    char buf[65536];
    while (in.read(buf, sizeof buf) || in.gcount() > 0) {
        hash = Fnv1a(reinterpret_cast<const uint8_t*>(buf), static_cast<size_t>(in.gcount()), hash);
        if (!in) break;
    }
    if (in.bad()) return std::nullopt;
    return hash;
}
}  // namespace

RecordingHeader ReadPackageFacts(const fs::path& folder) {
    RecordingHeader header;
    header.dataHash = FileHash(folder / kDataFile);
    std::error_code ec;
    if (fs::exists(folder / kScoreFile, ec)) {
        std::ifstream in(folder / kScoreFile, std::ios::binary);
        std::vector<uint8_t> bytes(kMaxScoreBytes);
        in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        bytes.resize(in ? bytes.size() : static_cast<size_t>(std::max<std::streamsize>(in.gcount(), 0)));
        header.scores = std::move(bytes);
    }
    return header;
}

bool LoadRecording(const fs::path& path, Recording& out, std::string& error) {
    std::error_code ec;
    const auto size = fs::file_size(path, ec);
    if (ec) {
        error = "cannot read recording '" + path.string() + "': " + ec.message();
        return false;
    }
    if (size > kLargestRecording) {
        error = "recording '" + path.string() + "' is too large (" + std::to_string(size) + " bytes)";
        return false;
    }
    std::ifstream in(path, std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (!in && !in.eof()) {
        error = "cannot read recording '" + path.string() + "'";
        return false;
    }
    return ParseRecording(text, out, error);
}

std::string PackageMismatch(const Recording& recording, const fs::path& folder) {
    const auto here = FileHash(folder / kDataFile);
    if (here == recording.header.dataHash) return "";
    auto name = [](const std::optional<uint64_t>& h) { return h ? HashText(*h) : std::string("none"); };
    return "the recording was made with another package (its PELKO100.DAT hash is " +
           name(recording.header.dataHash) + ", the one in '" + folder.string() + "' is " + name(here) + ")";
}

bool PutRecordedScores(const fs::path& folder, const RecordingHeader& header) {
    const fs::path path = folder / kScoreFile;
    std::error_code ec;
    if (!header.scores) {
        fs::remove(path, ec);
        return !ec;
    }
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(header.scores->data()), static_cast<std::streamsize>(header.scores->size()));
    out.close();
    return static_cast<bool>(out);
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
