// The XDG rules for the settings file and the screenshots.
#include "platform/parts/player_paths.h"

#include <cstdio>

namespace pelko {

namespace fs = std::filesystem;

namespace {

// Only a non-null, non-empty value starting with '/' counts. Relative paths are refused like unset
// ones.
std::optional<fs::path> Absolute(const char* value) {
    if (!value || !*value || value[0] != '/') return std::nullopt;
    return fs::path(value);
}

// XDG_CONFIG_HOME wins when absolute; otherwise HOME plus ".config". With a relative XDG value and
// HOME "/home/u", the result is "/home/u/.config". Neither usable gives nullopt.
std::optional<fs::path> ConfigHome(const char* xdgConfigHome, const char* home) {
    if (auto config = Absolute(xdgConfigHome)) return config;
    if (auto h = Absolute(home)) return *h / ".config";
    return std::nullopt;
}

}  // namespace

// For HOME "/home/u" alone this gives "/home/u/.config/pelko100/settings.ini".
std::optional<fs::path> SettingsFilePath(const char* xdgConfigHome, const char* home) {
    auto config = ConfigHome(xdgConfigHome, home);
    if (!config) return std::nullopt;
    return *config / "pelko100" / "settings.ini";
}

std::optional<fs::path> UserDirsFile(const char* xdgConfigHome, const char* home) {
    auto config = ConfigHome(xdgConfigHome, home);
    if (!config) return std::nullopt;
    return *config / "user-dirs.dirs";
}

// The environment value wins when absolute. Otherwise the user-dirs text is scanned, and the first
// line giving an absolute folder is used.
std::optional<fs::path> ScreenshotFolder(const char* xdgPicturesDir, std::string_view userDirs, const char* home) {
    if (auto pictures = Absolute(xdgPicturesDir)) return *pictures / "pelko100";
    // Lines of the form XDG_PICTURES_DIR="$HOME/Pictures" (or an absolute path in the quotes).
    constexpr std::string_view kKey = "XDG_PICTURES_DIR=\"";
    while (!userDirs.empty()) {
        const size_t end = userDirs.find('\n');
        std::string_view line = userDirs.substr(0, end);
        // A last line without a trailing newline is still read, and the loop ends after it.
        userDirs = end == std::string_view::npos ? std::string_view() : userDirs.substr(end + 1);
        // The key must open the line exactly, so indented or commented lines are skipped.
        if (!line.starts_with(kKey)) continue;
        line.remove_prefix(kKey.size());
        const size_t quote = line.find('"');
        if (quote == std::string_view::npos) continue;
        std::string value(line.substr(0, quote));
        // "$HOME/Pictures" with HOME "/home/u" becomes "/home/u/Pictures". Without an absolute
        // HOME the line is skipped and the scan goes on.
        if (value.starts_with("$HOME")) {
            const auto h = Absolute(home);
            if (!h) continue;
            value = h->string() + value.substr(5);
        }
        if (auto pictures = Absolute(value.c_str())) return *pictures / "pelko100";
    }
    return std::nullopt;
}

// tm_year counts from 1900 and tm_mon from 0, hence the additions. An n above 1 adds "-n" before
// ".png", telling apart shots taken within the same second; n of 1 or less adds nothing.
std::string ScreenshotName(const std::tm& t, int n) {
    char name[64];
    std::snprintf(name, sizeof name, "pelko100-%04d-%02d-%02d-%02d%02d%02d", t.tm_year + 1900, t.tm_mon + 1, t.tm_mday,
                  t.tm_hour, t.tm_min, t.tm_sec);
    std::string s = name;
    if (n > 1) s += "-" + std::to_string(n);
    return s + ".png";
}

}  // namespace pelko
