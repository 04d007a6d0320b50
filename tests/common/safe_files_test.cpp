// The safe file handling: opening never waits on a pipe or a device, a whole replacement never
// writes through what stands at the name, and the sweep removes only the game's own
// temporaries that writes cut short by a kill left behind.
#include "common/safe_files.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/package_folder.h"

namespace pelko {
namespace {

namespace fs = std::filesystem;
using test::CountingBytes;
using test::PackageFolder;

// Should an open of the pipe at `path` wait for a writer, this opens the writing end after a
// while so that the test goes on, and fails, instead of hanging.
class PipeUnblocker {
public:
    explicit PipeUnblocker(fs::path path)
        : thread_([this, path] {
              for (int i = 0; i < 300 && !done_; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
              if (done_) return;
              const int fd = ::open(path.c_str(), O_WRONLY | O_NONBLOCK);
              if (fd >= 0) {
                  fired_ = true;
                  ::close(fd);
              }
          }) {}
    ~PipeUnblocker() {
        done_ = true;
        thread_.join();
    }
    bool fired() const { return fired_; }

private:
    std::atomic<bool> done_{false}, fired_{false};
    std::thread thread_;
};

TEST(SafeFilesTest, OpeningForReadingNeverWaitsAndTellsWhatIsThere) {
    PackageFolder folder;
    folder.Write("file", CountingBytes(10));
    fs::create_directory(folder / "folder");
    ASSERT_EQ(::mkfifo((folder / "pipe").c_str(), 0600), 0);
    fs::create_symlink(folder / "file", folder / "link");
    const struct {
        std::string path;
        bool followLinks;
        int err;      // of the open
        mode_t type;  // of what was opened
    } cases[] = {
        // clang-format off
        {(folder / "file").string(), true, 0, S_IFREG},
        {(folder / "pipe").string(), true, 0, S_IFIFO},
        {(folder / "folder").string(), true, 0, S_IFDIR},
        {"/dev/null", true, 0, S_IFCHR},
        {(folder / "none").string(), true, ENOENT, 0},
        {(folder / "link").string(), true, 0, S_IFREG},
        {(folder / "link").string(), false, ELOOP, 0},
        // clang-format on
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        PipeUnblocker unblocker(folder / "pipe");
        Descriptor fd;
        struct stat st {};
        EXPECT_EQ(OpenForReading(AT_FDCWD, c.path, fd, st, c.followLinks), c.err);
        EXPECT_EQ(static_cast<bool>(fd), c.err == 0);
        if (c.err == 0) {
            EXPECT_EQ(st.st_mode & S_IFMT, c.type);
        }
        // A pipe without a writer reads as empty at once.
        if (c.type == S_IFIFO) {
            char byte;
            EXPECT_EQ(ReadUpTo(fd.get(), &byte, 1), 0);
        }
        EXPECT_FALSE(unblocker.fired()) << "the open waited for a writer";
    }
}

std::vector<uint8_t> Bytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(SafeFilesTest, AReplacementIsWholeAndNeverWritesThroughWhatStandsAtTheName) {
    const std::vector<uint8_t> fresh = CountingBytes(144, 7);
    const struct {
        const char* what;
        int err;  // of the replacement
    } cases[] = {{"nothing", 0}, {"file", 0}, {"link", 0}, {"pipe", 0}, {"read-only", EACCES}, {"folder", EISDIR}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        PackageFolder folder;
        const std::string what = c.what;
        const std::vector<uint8_t> old = CountingBytes(50, 1);
        folder.Write("outside", old);
        if (what == "file" || what == "read-only") folder.Write("SCORES", old);
        if (what == "read-only") fs::permissions(folder / "SCORES", fs::perms::owner_read);
        if (what == "link") fs::create_symlink(folder / "outside", folder / "SCORES");
        if (what == "pipe") {
            ASSERT_EQ(::mkfifo((folder / "SCORES").c_str(), 0600), 0);
        }
        if (what == "folder") fs::create_directories(folder / "SCORES" / "inside");
        Descriptor dir(::open(folder.path().c_str(), O_RDONLY | O_DIRECTORY));
        ASSERT_TRUE(dir);
        EXPECT_EQ(ReplaceFile(dir.get(), "SCORES", fresh), c.err);
        EXPECT_EQ(Bytes(folder / "outside"), old);
        if (c.err == 0) {
            EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(folder / "SCORES")));
            EXPECT_EQ(Bytes(folder / "SCORES"), fresh);
        }
        if (what == "read-only") {
            EXPECT_EQ(Bytes(folder / "SCORES"), old);
        }
        // Nothing but what was there and the file itself.
        for (const auto& entry : fs::directory_iterator(folder.path())) {
            const std::string name = entry.path().filename().string();
            EXPECT_TRUE(name == "outside" || name == "SCORES") << name;
        }
    }
}

TEST(SafeFilesTest, TheSweepRemovesOnlyOldUnlockedTemporariesOfTheGamesOwnShape) {
    PackageFolder folder;
    const time_t now = ::time(nullptr);
    const time_t old = now - kStaleTemporaryAge - 5;
    // An open, locked temporary: a write in progress in a live process.
    Descriptor dir(::open(folder.path().c_str(), O_RDONLY | O_DIRECTORY));
    ASSERT_TRUE(dir);
    Temporary live;
    ASSERT_EQ(CreateTemporary(dir.get(), "PELKO100.SCR", 0644, live), 0);
    EXPECT_TRUE(IsTemporaryOf(live.name, "PELKO100.SCR"));
    const struct {
        std::string name;
        char kind;  // 'f' a file, 'l' a link to a file outside, 'd' a folder
        bool aged;
        bool removed;
    } cases[] = {
        // clang-format off
        {".PELKO100.SCR.new-0123456789abcdef", 'f', true, true},
        {".KBDSCAN.COM.new-fedcba9876543210", 'f', true, true},
        {".PELKO100.SCR.new-00000000000000aa", 'f', false, false},  // young: a save may be under way
        {live.name, 'f', true, false},                              // locked by a live writer
        {".PELKO100.SCR.new-1111111111111111", 'l', true, false},   // a link is never a temporary
        {".PELKO100.SCR.new-2222222222222222", 'd', true, false},
        {".PELKO100.SCR.new-0123456789ABCDEF", 'f', true, false},   // not the game's digits
        {".PELKO100.SCR.new-0123456789abcde", 'f', true, false},
        {".PELKO100.SCR.new-0123456789abcdef0", 'f', true, false},
        {"PELKO100.SCR.new-0123456789abcdef", 'f', true, false},
        {".README.DOX.new-0123456789abcdef", 'f', true, false},     // not a name of this sweep
        {".PELKO100.SCR.0123456789abcdef.new", 'f', true, false},
        {"PELKO100.SCR", 'f', true, false},
        {"notes.txt", 'f', true, false},
        // clang-format on
    };
    folder.Write("outside", CountingBytes(20));
    for (const auto& c : cases) {
        const fs::path path = folder / c.name;
        if (c.kind == 'f' && c.name != live.name) folder.Write(c.name, CountingBytes(30));
        if (c.kind == 'l') fs::create_symlink(folder / "outside", path);
        if (c.kind == 'd') fs::create_directory(path);
        if (c.aged) {
            const struct timespec times[2] = {{old, 0}, {old, 0}};
            ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), times, AT_SYMLINK_NOFOLLOW), 0) << c.name;
        }
    }
    EXPECT_EQ(RemoveStaleTemporaries(dir.get(), {"PELKO100.SCR", "KBDSCAN.COM"}, now), 2);
    for (const auto& c : cases) EXPECT_EQ(fs::exists(fs::symlink_status(folder / c.name)), !c.removed) << c.name;
    EXPECT_EQ(Bytes(folder / "outside"), CountingBytes(20));
    // Once its writer is gone (the lock goes with the descriptor), an old one is a leftover.
    live.fd.Reset();
    EXPECT_EQ(RemoveStaleTemporaries(dir.get(), {"PELKO100.SCR"}, now), 1);
    EXPECT_FALSE(fs::exists(folder / live.name));
}

}  // namespace
}  // namespace pelko
