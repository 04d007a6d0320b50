#include "platform/record/playback_folder.h"

#include <stdlib.h>

#include <cerrno>
#include <system_error>

namespace pelko::record {

namespace fs = std::filesystem;

PlaybackFolder::PlaybackFolder(const fs::path& from) {
    std::string pattern = (fs::temp_directory_path() / "pelko-play-XXXXXX").string();
    if (!::mkdtemp(pattern.data()))
        throw fs::filesystem_error("cannot make a folder for the playback", pattern,
                                   std::error_code(errno, std::generic_category()));
    path_ = pattern;
    try {
        for (const char* name : {"PELKO100.EXE", "PELKO100.DAT", "KBDSCAN.COM", "README.DOX", "ORDRFORM.DOX"}) {
            std::error_code ec;
            if (fs::is_regular_file(from / name, ec)) fs::copy_file(from / name, path_ / name);
        }
    } catch (...) {
        std::error_code ec;
        fs::remove_all(path_, ec);
        throw;
    }
}

PlaybackFolder::~PlaybackFolder() {
    std::error_code ec;
    fs::remove_all(path_, ec);
}

}  // namespace pelko::record
