// A private copy of a package folder for a playback, so that the game's saves never touch the
// player's own score table. Removed with everything in it when the playback ends.
#pragma once
#include <filesystem>
#include <string>

namespace pelko::record {

class PlaybackFolder {
public:
    // Copies the package files of `from` (PELKO100.EXE, PELKO100.DAT, KBDSCAN.COM, README.DOX,
    // ORDRFORM.DOX: those that are there) into a new folder under the temporary folder.
    // Throws std::filesystem::filesystem_error when it cannot.
    explicit PlaybackFolder(const std::filesystem::path& from);
    ~PlaybackFolder();
    PlaybackFolder(const PlaybackFolder&) = delete;
    PlaybackFolder& operator=(const PlaybackFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

}  // namespace pelko::record
