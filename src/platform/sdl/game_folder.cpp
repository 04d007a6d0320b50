// Where PELKO100.EXE runs: the folder it was started in, or its own folder when it was
// started from somewhere else.
#include "platform/sdl/game_folder.h"

#include <system_error>

namespace pelko {

namespace {

constexpr const char* kPackageFiles[] = {"PELKO100.EXE", "PELKO100.DAT", "KBDSCAN.COM", "README.DOX", "ORDRFORM.DOX"};

bool Holds(const std::filesystem::path& folder, const char* name) {
    std::error_code ec;
    return std::filesystem::exists(folder / name, ec);
}

}  // namespace

std::filesystem::path GameFolder(const std::filesystem::path& current, const std::filesystem::path& exeFolder) {
    if (exeFolder.empty()) return current;
    for (const char* name : kPackageFiles)
        if (Holds(current, name)) return current;
    return Holds(exeFolder, "PELKO100.DAT") ? exeFolder : current;
}

std::filesystem::path ExecutableFolder() {
    std::error_code ec;
    const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::filesystem::path() : exe.parent_path();
}

}  // namespace pelko
