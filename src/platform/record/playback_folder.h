// A private copy of a package folder for a playback, so that the game's saves never touch the
// player's own score table. Removed with everything in it when the playback ends, also when a
// signal ends it; one left by a process that died anyway is removed by a later playback.
#pragma once
#include <signal.h>

#include <filesystem>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "common/safe_files.h"

namespace pelko::record {

class PlaybackFolder {
public:
    // Removes the stale playback folders in the temporary folder, then copies the package files
    // of `from` (PELKO100.EXE, PELKO100.DAT, KBDSCAN.COM, README.DOX, ORDRFORM.DOX: those that
    // are there as regular files) into a new folder "pelko-play-PID-XXXXXX" under it, which
    // stays locked while this process uses it. Throws std::filesystem::filesystem_error when
    // it cannot.
    explicit PlaybackFolder(const std::filesystem::path& from);
    ~PlaybackFolder();
    PlaybackFolder(const PlaybackFolder&) = delete;
    PlaybackFolder& operator=(const PlaybackFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }

    // From now until the folder goes, a process ended by one of `signals` removes the folder
    // first and then ends as that signal ends it. One folder of a process at a time.
    void RemoveOnSignals(std::initializer_list<int> signals);

private:
    std::filesystem::path path_;
    Descriptor folder_;  // open, and locked, while the playback uses it
    std::vector<std::pair<int, struct sigaction>> replaced_;
};

// Removes the playback folders in `temp` that are provably left over: named as this program
// names them, owned by this user, their owner process gone and nobody holding their lock.
// Returns how many.
int RemoveStalePlaybackFolders(const std::filesystem::path& temp);

}  // namespace pelko::record
