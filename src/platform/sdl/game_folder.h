// Where PELKO100.EXE runs: the folder it was started in, or its own folder when it was
// started from somewhere else.
#pragma once
#include <filesystem>

namespace pelko {

// The folder of the package files: `current`, unless it holds none of them while `exeFolder`
// holds the data file (a player started the game from another folder, e.g. a desktop
// launcher that starts in the home folder). A folder with any package file in it is always
// taken as it is, so that the start-up checks report what is missing there.
std::filesystem::path GameFolder(const std::filesystem::path& current, const std::filesystem::path& exeFolder);

// The folder holding the running executable; empty when it cannot be found.
std::filesystem::path ExecutableFolder();

}  // namespace pelko
