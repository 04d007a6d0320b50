// Where a player's own files go on a desktop that follows the XDG base directories: the
// settings file and the screenshots' folder. Pure functions of the variables and files that
// say it, so a table test covers every case.
#pragma once
#include <ctime>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace pelko {

// $XDG_CONFIG_HOME/pelko100/settings.ini, or HOME/.config/pelko100/settings.ini when
// XDG_CONFIG_HOME is unset, empty or not an absolute path. Nothing when neither gives an
// absolute path. A null pointer stands for an unset variable.
std::optional<std::filesystem::path> SettingsFilePath(const char* xdgConfigHome, const char* home);

// The pictures folder's pelko100 folder: XDG_PICTURES_DIR when it is an absolute path, else
// the XDG_PICTURES_DIR line of user-dirs.dirs (`userDirs`, its text; "$HOME" stands for
// `home`). Nothing when neither names one: the caller falls back to the player's folder.
std::optional<std::filesystem::path> ScreenshotFolder(const char* xdgPicturesDir, std::string_view userDirs,
                                                      const char* home);
// Where user-dirs.dirs is: in $XDG_CONFIG_HOME, or HOME/.config.
std::optional<std::filesystem::path> UserDirsFile(const char* xdgConfigHome, const char* home);

// A screenshot's file name from the local time it was taken: pelko100-2026-12-13-131503.png,
// and for the `n`th taken in the same second (n from 2), pelko100-2026-12-13-131503-n.png.
std::string ScreenshotName(const std::tm& local, int n = 1);

}  // namespace pelko
