// The folder PELKO100.EXE runs in when it is started from another folder.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/sdl/game_folder.h"

namespace pelko {
namespace {

namespace fs = std::filesystem;

// Makes an empty current folder and an executable folder under one temporary root, named with the
// process id so two test processes running at once get separate trees; the destructor removes the
// whole tree.
struct Folders {
    fs::path root = fs::temp_directory_path() / ("pelko-game-folder-" + std::to_string(getpid()));
    fs::path current = root / "home";
    fs::path exe = root / "game";
    Folders() {
        // Clears a tree left behind by an earlier run with the same process id, so each case
        // starts from empty folders.
        fs::remove_all(root);
        fs::create_directories(current);
        fs::create_directories(exe);
    }
    ~Folders() { fs::remove_all(root); }
    static void Put(const fs::path& folder, const std::vector<std::string>& names) {
        // Each file holds one character, so it exists and is not empty.
        for (const auto& n : names) std::ofstream(folder / n) << "x";
    }
};

TEST(GameFolder, StartedElsewhereRunsInTheExecutablesFolderOnlyWhenTheCurrentOneHoldsNoPackageFile) {
    struct Case {
        const char* what;
        std::vector<std::string> inCurrent, inExe;
        bool runsInExeFolder;
    } cases[] = {
        {"started from an unrelated folder", {"notes.txt"}, {"PELKO100.EXE", "PELKO100.DAT", "KBDSCAN.COM"}, true},
        {"the current folder is a package missing its data file", {"PELKO100.EXE"}, {"PELKO100.DAT"}, false},
        {"the current folder holds only the scanner file", {"KBDSCAN.COM"}, {"PELKO100.DAT"}, false},
        {"the current folder holds a read-me", {"README.DOX"}, {"PELKO100.DAT"}, false},
        {"the executable's folder has no data file", {}, {"PELKO100.EXE"}, false},
    };
    for (const Case& c : cases) {
        // A new tree for each case, so files from one case never reach the next.
        Folders f;
        Folders::Put(f.current, c.inCurrent);
        Folders::Put(f.exe, c.inExe);
        EXPECT_EQ(GameFolder(f.current, f.exe), c.runsInExeFolder ? f.exe : f.current) << c.what;
    }
    Folders f;
    // An empty executable path must keep the current folder.
    EXPECT_EQ(GameFolder(f.current, fs::path()), f.current) << "no executable folder known";
}

TEST(GameFolder, TheExecutablesFolderIsWhereThisTestRuns) {
    const fs::path folder = ExecutableFolder();
    ASSERT_FALSE(folder.empty());
    // The test binary is expected to be named pelko_tests, so the executable's folder must hold
    // it.
    EXPECT_TRUE(fs::exists(folder / "pelko_tests"));
}

}  // namespace
}  // namespace pelko
