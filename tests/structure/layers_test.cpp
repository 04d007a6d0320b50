// The house's layers: every include of src/ looks down. The game's folders include only the
// folders below them and the machine contract; the machines include only the contract and the
// machine parts they are built on, never the game.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <string>

namespace pelko {
namespace {

namespace fs = std::filesystem;

// What each folder of src/ may include, besides itself. "platform" is the machine contract
// (platform/platform.h and platform/frame.h); "common" holds helpers with nothing of the game's
// rules in them (numbers, points, error codes, the safe file access).
const std::map<std::string, std::set<std::string>> kMayInclude = {
    {"common", {}},
    {"platform", {}},
    {"platform/parts", {"platform"}},
    {"platform/headless", {"platform"}},
    {"platform/record", {"platform", "common"}},
    {"platform/sdl", {"platform", "platform/parts"}},
    {"platform/web", {"platform", "platform/parts"}},
    {"display", {"common", "platform"}},
    {"shell", {"common", "platform", "display"}},
    {"game", {"common", "platform", "display", "shell"}},
    {"world", {"common", "platform", "display", "shell", "game"}},
    {"presentation", {"common", "platform", "display", "shell", "game", "world"}},
    {"program", {"common", "platform", "display", "shell", "game", "world", "presentation"}},
    // The installed command reads the window program's command line, and shows its own
    // failures in the window program's message box.
    {"install", {"common", "platform/sdl"}},
};

TEST(Layers, EveryIncludeOfTheSourceTreeLooksDown) {
    const fs::path src = fs::path(PELKO_SOURCE_DIR) / "src";
    const std::regex include(R"(^\s*#\s*include\s*"([^"]+)/[^/"]+")");
    int files = 0;
    for (const auto& entry : fs::recursive_directory_iterator(src)) {
        if (!entry.is_regular_file()) continue;
        const std::string ext = entry.path().extension().string();
        if (ext != ".h" && ext != ".cpp") continue;
        const std::string folder = fs::relative(entry.path().parent_path(), src).generic_string();
        const auto allowed = kMayInclude.find(folder);
        ASSERT_NE(allowed, kMayInclude.end()) << "a folder of src/ the layers do not know: " << folder;
        ++files;
        std::ifstream in(entry.path());
        std::string line;
        for (int n = 1; std::getline(in, line); ++n) {
            std::smatch m;
            if (!std::regex_search(line, m, include)) continue;
            const std::string target = m[1];
            EXPECT_TRUE(target == folder || allowed->second.count(target))
                << entry.path().generic_string() << ":" << n << " (" << folder << ") includes " << target;
        }
    }
    EXPECT_GT(files, 100);  // the tree was found
}

}  // namespace
}  // namespace pelko
