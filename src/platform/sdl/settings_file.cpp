// Reading the settings file, with a warning rather than a stop for anything wrong with it.
#include "platform/sdl/settings_file.h"

#include <cstdint>
#include <fstream>
#include <iterator>
#include <system_error>

namespace pelko {

namespace {
// A settings file is a few kilobytes; anything past this is not one.
constexpr std::uintmax_t kLargestFile = 1 << 20;
}  // namespace

SettingsFile LoadSettingsFile(const std::optional<std::filesystem::path>& path) {
    SettingsFile file;
    file.path = path;
    if (!path) return file;
    std::error_code ec;
    const auto status = std::filesystem::status(*path, ec);
    if (ec || !std::filesystem::exists(status)) return file;
    if (!std::filesystem::is_regular_file(status)) {
        file.warnings.push_back(path->string() + ": not a file; using the default settings");
        return file;
    }
    if (std::filesystem::file_size(*path, ec) > kLargestFile) {
        file.warnings.push_back(path->string() + ": too large for a settings file; using the default settings");
        return file;
    }
    std::ifstream in(*path, std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (!in && !in.eof()) {
        file.warnings.push_back(path->string() + ": cannot be read; using the default settings");
        return file;
    }
    SettingsRead read = ReadSettings(text, path->string());
    file.stored = read.settings;
    file.warnings = std::move(read.warnings);
    return file;
}

}  // namespace pelko
