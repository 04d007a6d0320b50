// The installed game's player folder: where it is, and keeping the package files in it equal
// to the installed ones, so that every player plays in a folder of their own and keeps their
// own PELKO100.SCR while the installed files are never written.
#pragma once
#include <array>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "common/safe_files.h"

namespace pelko {

// The package files kept in the player's folder. The score file is the player's own and is
// never one of them, even where an installed copy of it exists.
inline constexpr std::array<const char*, 5> kPackageFiles = {"PELKO100.EXE", "PELKO100.DAT", "KBDSCAN.COM",
                                                             "README.DOX", "ORDRFORM.DOX"};

// A failure to find or prepare a folder; the message names the path and the reason.
struct InstallError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// The player's folder: $XDG_DATA_HOME/pelko100, or HOME/.local/share/pelko100 when
// XDG_DATA_HOME is unset, empty or not an absolute path. Nothing when neither gives an
// absolute path. A null pointer stands for an unset variable.
std::optional<std::filesystem::path> PlayerFolder(const char* xdgDataHome, const char* home);

// An installed package folder, from the launcher's own path and the way from the folder of
// the launcher to it (for example ../share/games/pelko100), so that a moved prefix still works.
std::filesystem::path InstalledPackageFolder(const std::filesystem::path& launcher,
                                             const std::filesystem::path& launcherToPackage);

// Where the installed package files are: the game program in a folder of its own (it is built
// for one kind of machine), the other package files in a folder any machine can share.
struct InstalledPackage {
    std::filesystem::path programFolder;  // PELKO100.EXE
    std::filesystem::path dataFolder;     // every other package file
    // The installed file of a package file's name.
    std::filesystem::path File(const std::string& name) const;
};

// How a player's copy stands against the installed file.
enum class CopyState {
    Missing,   // no file of that name
    Same,      // a regular file with the same bytes
    Differs,   // a regular file with other bytes or another length
    Unusable,  // a link, a folder, an unreadable file: anything that cannot serve as the copy
};

// Creates the player's folder when missing (with its missing parents, mode 0700; `created`
// says whether the folder itself was made) and opens it without following a link at its name.
// InstallError, with what to do about it, when it is a link, belongs to another user or can be
// written by the group or others.
Descriptor OpenPlayerFolder(const std::filesystem::path& folder, bool& created);

// Compares the player's copy `name` in the open `folder` with the installed file, without
// following a link at the copy's name. InstallError when the installed file cannot be read.
CopyState CompareCopy(const std::filesystem::path& installed, int folder, const std::string& name);

// Puts a byte-identical copy of the installed file into the open `folder` (at `folderPath`,
// for the messages) under `name`: the bytes go to a new temporary file in the folder (never
// through an existing name or link) that is then renamed over the name, so a failure leaves the
// old copy or none, never half a file.
void CopyPackageFile(const std::filesystem::path& installed, int folder, const std::filesystem::path& folderPath,
                     const std::string& name);

// What preparing the player's folder did.
struct PrepareReport {
    bool created = false;             // the folder did not exist
    std::vector<std::string> copied;  // the package files copied, in kPackageFiles order
    Descriptor folder;                // the checked folder, open: the game is started in it
};

// Opens the player's folder (OpenPlayerFolder), removes the temporaries of copies cut short by
// a kill, then copies every package file whose copy is missing or not the same as the
// installed one. The score file is never read, written or removed.
PrepareReport PreparePlayerFolder(const InstalledPackage& installed, const std::filesystem::path& playerFolder);

// The game's arguments as the command hands them on. The game runs in the player's folder, so
// the file after --record, --play or --settings, when relative, is made absolute against `startFolder`,
// the folder the player started the command in; everything else stays as it is.
std::vector<std::string> GameArguments(const std::vector<std::string>& args, const std::filesystem::path& startFolder);

}  // namespace pelko
