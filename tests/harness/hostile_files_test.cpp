// The programs against hostile files, each run as a separate process under a time limit so
// that a wait the game must never make fails the test instead of hanging it: pipes at the
// package files' names, recordings that are no files or no recordings, a link at the score
// file of a playback, a file-size limit, the playback's folder on signals and after a crash,
// and the temporaries that kills leave.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "common/safe_files.h"
#include "tests/support/commands.h"
#include "tests/support/package_folder.h"

namespace pelko {
namespace {

namespace fs = std::filesystem;
using test::PackageFolder;
using test::ShellQuoted;
using test::Slurp;

// A shell run's exit status and both captured output streams; status stays -1 when the shell
// itself was ended by a signal rather than exiting.
struct Outcome {
    int status = -1;  // 124: the time limit ended it
    std::string out, err;
};

// Runs `command` through the shell in `work`, under a time limit.
Outcome RunLimited(const fs::path& work, const std::string& command) {
    // The command changes into `work` and runs through `timeout 30`, so a run that waits forever
    // ends with status 124; `pipefail` makes a pipeline report the rightmost stage that failed, so
    // the game's status is not hidden behind a later `| cat`.
    const std::string cmd = "cd " + ShellQuoted(work.string()) + " && timeout 30 bash -c " +
                            ShellQuoted("set -o pipefail; " + command) + " >" +
                            ShellQuoted((work / "out.txt").string()) + " 2>" + ShellQuoted((work / "err.txt").string());
    // std::system returns a wait status, which WIFEXITED and WEXITSTATUS decode; the output files
    // are read back after the run has ended.
    const int raw = std::system(cmd.c_str());
    Outcome o;
    o.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    o.out = Slurp(work / "out.txt");
    o.err = Slurp(work / "err.txt");
    return o;
}

std::string Harness() { return ShellQuoted(PELKO_RUN); }

const fs::path kReplays = fs::path(PELKO_SOURCE_DIR) / "tests" / "replays";

// The score file's expected text after the game saves its default table: nine fixed-width rows,
// each ending in CR LF.
std::string DefaultTableText() {
    const char* lines[] = {" 1 RJK 018000 ", " 2 MEP 017000 ", " 3 HOB 016000 ", " 4 ... 015000 ", " 5 ... 014000 ",
                           " 6 ... 013000 ", " 7 ... 012000 ", " 8 ... 011000 ", " 9 ... 010000 "};
    std::string text;
    for (const char* line : lines) text += std::string(line) + "\r\n";
    return text;
}

// `package` is a writable copy of the built package and `scratch` holds scripts and outputs, so
// the runs never touch the build tree.
struct HostileFiles : testing::Test {
    PackageFolder package, scratch;
    void SetUp() override {
        package.CopyBuiltPackage();
        // Each test starts with no score file, which is why several cases expect the default table
        // to appear at the quit.
        fs::remove(package / "PELKO100.SCR");
        // Esc at the instructions prompt: the game quits there and saves its table.
        std::ofstream(scratch / "quit.txt") << "600 key esc\n";
    }
    // Seed 7 and the Esc script make the run repeatable; the retrace cap ends a run that misses
    // the quit well inside the 30 s limit.
    std::string Game() const {
        return Harness() + " --dir " + ShellQuoted(package.path().string()) + " --seed 7 --input " +
               ShellQuoted((scratch / "quit.txt").string()) + " --max-retraces 5000";
    }
};

const std::string kMissingFiles =
    "SORRY...ONE OR MORE OF THE FOLLOWING FILES\nIS EITHER MISSING OR CORRUPT:\n\nPELKO100.EXE\nPELKO100.DAT\n"
    "README.DOX\nORDRFORM.DOX\n\nPROGRAM TERMINATED.\n";

TEST_F(HostileFiles, APipeAtAFilesNameIsThatFileUnusableNeverAWait) {
    const struct {
        const char* name;
        std::string out;         // what the game prints
        std::string afterwards;  // the regular file then at the name; "" a pipe still
    } cases[] = {
        {"PELKO100.EXE", kMissingFiles, ""},
        {"PELKO100.DAT", kMissingFiles, ""},
        {"README.DOX", kMissingFiles, ""},
        {"ORDRFORM.DOX", kMissingFiles, ""},
        {"KBDSCAN.COM",
         "!!WARNING!! 'KBDSCAN.COM' WAS MISSING OR CORRUPT...\nIT HAS BEEN RE-CREATED AND PLACED ON YOUR DISK...\n\n"
         "READY TO TRY AGAIN...\n\n",
         "scanner"},
        // Read as no score file: the default table, saved in its place at the quit.
        {"PELKO100.SCR", "", DefaultTableText()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The score file was already removed in SetUp, so there is nothing to keep or put back for
        // that case.
        const bool scores = c.name == std::string("PELKO100.SCR");
        // The real file is saved before the pipe replaces it and written back at the end of the
        // pass, so the next case sees a complete package.
        const std::vector<uint8_t> kept = scores ? std::vector<uint8_t>{} : package.Read(c.name);
        fs::remove(package / c.name);
        // A pipe with no writer would block any plain open for reading; if the game waited on it,
        // the time limit would turn the wait into status 124 and fail the status check.
        ASSERT_EQ(::mkfifo((package / c.name).c_str(), 0644), 0);
        const Outcome o = RunLimited(scratch.path(), Game());
        EXPECT_EQ(o.status, 0) << o.err;
        EXPECT_EQ(o.out, c.out);
        if (c.afterwards.empty()) {
            EXPECT_TRUE(fs::is_fifo(package / c.name));
        } else {
            // symlink_status stops a link from counting as a regular file here.
            EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(package / c.name)));
            if (c.afterwards == "scanner") {
                // The re-created scanner must equal the first 400 bytes of the data file.
                const std::vector<uint8_t> data = package.Read("PELKO100.DAT");
                EXPECT_EQ(package.Read(c.name), std::vector<uint8_t>(data.begin(), data.begin() + 400));
            } else {
                EXPECT_EQ(Slurp(package / c.name), c.afterwards);
            }
        }
        fs::remove(package / c.name);
        if (!scores) package.Write(c.name, kept);
    }
}

// The first three lines of a recording made with the built package.
std::string BuiltHeader() {
    const std::string text = Slurp(kReplays / "startup_no_tour.rec");
    size_t at = 0;
    // Each pass moves just past the next newline, so the substring keeps three whole lines
    // including the last line's newline.
    for (int i = 0; i < 3; ++i) at = text.find('\n', at) + 1;
    return text.substr(0, at);
}

TEST_F(HostileFiles, EveryBadRecordingIsRefusedWithStatus2AndAShortClearReason) {
    const fs::path dir = package.path();
    // The version field carries terminal escape bytes; the expected message shows them written out
    // as `\x1b`, not passed raw to the terminal.
    std::ofstream(scratch / "escapes.rec", std::ios::binary) << "PELKO100 RECORDING \x1b[2J\x1b[Hend: exit\n";
    std::ofstream(scratch / "far-end.rec", std::ios::binary)
        << BuiltHeader() << "end limit 999999999999999 0 0 0000000000000000\n";
    std::ofstream(scratch / "huge-number.rec", std::ios::binary)
        << BuiltHeader() << std::string(100000, '7') << " seed 1\n";
    // No process ever writes to this pipe, yet the expected reason is "empty": the program must
    // treat it as an empty recording and not wait on it.
    ASSERT_EQ(::mkfifo((scratch / "pipe.rec").c_str(), 0644), 0);
    const std::string play = Harness() + " --dir " + ShellQuoted(dir.string()) + " --play ";
    const struct {
        std::string command, err;  // err: the whole of standard error
    } cases[] = {
        {play + "/proc/self/mem", "pelko-run: cannot read recording '/proc/self/mem': Input/output error\n"},
        {play + ShellQuoted(dir.string()), "pelko-run: cannot read recording '" + dir.string() + "': Is a directory\n"},
        {play + "/dev/zero", "pelko-run: cannot read recording '/dev/zero': not a file\n"},
        {play + "pipe.rec", "pelko-run: recording line 1: empty: not a PELKO100 recording\n"},
        {"{ printf 'PELKO100 RECORDING 1\\npackage '; cat /dev/zero; } | " + play + "/dev/stdin",
         "pelko-run: recording line 2: longer than 4096 bytes\n"},
        {play + "escapes.rec",
         "pelko-run: recording line 1: version '\\x1b[2J\\x1b[Hend: exit'; this game reads versions 1 to 2\n"},
        {play + "far-end.rec",
         "pelko-run: recording line 4: retrace 999999999999999 without the check of retrace 300\n"},
        {play + "huge-number.rec", "pelko-run: recording line 4: longer than 4096 bytes\n"},
        {Harness() + " --dir /nonexistent --play " + ShellQuoted((kReplays / "startup_no_tour.rec").string()),
         "pelko-run: no package folder '/nonexistent' (No such file or directory)\n"},
#ifdef PELKO_WINDOW_PROGRAM
        {"cd " + ShellQuoted(dir.string()) + " && SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy " +
             ShellQuoted(PELKO_WINDOW_PROGRAM) + " --play /proc/self/mem",
         "PELKO100: cannot read recording '/proc/self/mem': Input/output error\n"},
#endif
    };
    // Each case must give status 2, exactly the expected standard error, and nothing on standard
    // output.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.command);
        const Outcome o = RunLimited(scratch.path(), c.command);
        EXPECT_EQ(o.status, 2);
        EXPECT_EQ(o.err, c.err);
        EXPECT_EQ(o.out, "");
    }
}

TEST_F(HostileFiles, APlaybackPutsItsTableInPlaceOfALinkNeverThroughIt) {
    // Distinct content outside the package; it must come through the playback byte for byte
    // unchanged.
    const std::vector<uint8_t> outside = test::CountingBytes(144, 3);
    scratch.Write("outside", outside);
    fs::create_symlink(scratch / "outside", package / "PELKO100.SCR");
    const Outcome o =
        RunLimited(scratch.path(), Harness() + " --dir " + ShellQuoted(package.path().string()) + " --play " +
                                       ShellQuoted((kReplays / "quit_at_play_again.rec").string()));
    EXPECT_EQ(o.status, 0) << o.err;
    EXPECT_EQ(scratch.Read("outside"), outside);
    // The name must end up holding a regular file: the link has been replaced, not written
    // through.
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(package / "PELKO100.SCR")));
}

TEST_F(HostileFiles, AWritePastTheFileSizeLimitEndsInTheDiskReportAndLeavesNothingHalf) {
    const std::string disk =
        "SORRY...SOME PROBLEM WITH THE DISK...\nPROBABLY ONE OF THE FOLLOWING:\n\n    DISK FULL...\n"
        "    DISK MEDIA ERROR...\n    DISK NOT READY...\n    DISK WRITE PROTECTED...\n\nPROGRAM TERMINATED.\n\n";
    const std::string scanner =
        "!!WARNING!! 'KBDSCAN.COM' WAS MISSING OR CORRUPT...\nIT COULD NOT BE RE-CREATED ON YOUR DISK...\n"
        "PROBABLY ONE OF THE FOLLOWING:\n\n    DISK FULL...\n    DISK MEDIA ERROR...\n    DISK NOT READY...\n"
        "    DISK WRITE PROTECTED...\n\nPROGRAM TERMINATED.\n\n";
    const struct {
        const char* removed;  // the file the game then writes
        std::string out;
    } cases[] = {{"PELKO100.SCR", disk}, {"KBDSCAN.COM", scanner}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.removed);
        // PELKO100.SCR is already gone after SetUp, so it is never restored; the scanner's bytes
        // are put back after its case.
        const auto kept = fs::exists(package / c.removed) ? package.Read(c.removed) : std::vector<uint8_t>{};
        fs::remove(package / c.removed);
        // The listing taken before is compared after the run, so neither a partly written file nor
        // a temporary may remain.
        const auto before = test::FolderListing(package.path());
        // Only the game's files are limited: what it prints goes through a pipe.
        const Outcome o = RunLimited(scratch.path(), "prlimit --fsize=100 " + Game() + " 2>/dev/null | cat");
        EXPECT_EQ(o.status, 0) << o.err;
        EXPECT_EQ(o.out, c.out);
        EXPECT_EQ(test::FolderListing(package.path()), before);
        if (!kept.empty()) package.Write(c.removed, kept);
    }
}

TEST_F(HostileFiles, TheGameClearsOnlyStaleTemporariesOfItsOwnFilesAtStart) {
    // One second older than the stale age, so the aged cases are just past the threshold.
    const time_t old = ::time(nullptr) - kStaleTemporaryAge - 1;
    const struct {
        std::string name;
        bool aged, kept;
    } cases[] = {
        // clang-format off
        {".PELKO100.SCR.new-0123456789abcdef", true, false},
        {".KBDSCAN.COM.new-0123456789abcdef", true, false},
        {".PELKO100.SCR.new-fedcba9876543210", false, true},
        {"PELKO100.SCR.0123456789abcdef.new", true, true},
        {".PELKO100.DAT.new-0123456789abcdef", true, true},
        // clang-format on
    };
    for (const auto& c : cases) {
        package.Write(c.name, test::CountingBytes(144));
        // Both the access and the modification times are set to `old`.
        const struct timespec times[2] = {{old, 0}, {old, 0}};
        if (c.aged) {
            ASSERT_EQ(::utimensat(AT_FDCWD, (package / c.name).c_str(), times, 0), 0);
        }
    }
    const Outcome o = RunLimited(scratch.path(), Game());
    EXPECT_EQ(o.status, 0) << o.err;
    for (const auto& c : cases) EXPECT_EQ(fs::exists(package / c.name), c.kept) << c.name;
    // After the stale temporaries are cleared, the quit still saves the default table, not the
    // contents of any temporary.
    EXPECT_EQ(Slurp(package / "PELKO100.SCR"), DefaultTableText());
}

// A program started in `cwd` with TMPDIR `temp`, its outputs thrown away; its process number.
pid_t Start(const std::vector<std::string>& args, const fs::path& cwd, const fs::path& temp) {
    // In the child, 126 marks a failed chdir and 127 a failed exec, the shell's usual codes; the
    // parent only receives the process number.
    const pid_t pid = ::fork();
    if (pid == 0) {
        if (::chdir(cwd.c_str()) != 0) ::_exit(126);
        ::setenv("TMPDIR", temp.c_str(), 1);
        ::setenv("SDL_VIDEODRIVER", "dummy", 1);
        ::setenv("SDL_AUDIODRIVER", "dummy", 1);
        // All three standard streams go to /dev/null, so the program never blocks on the test's
        // terminal or output.
        const int null = ::open("/dev/null", O_RDWR);
        ::dup2(null, 0);
        ::dup2(null, 1);
        ::dup2(null, 2);
        std::vector<char*> argv;
        // execv takes non-const pointers; the strings stay alive in `args` until the exec replaces
        // the process.
        for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        ::execv(argv[0], argv.data());
        ::_exit(127);
    }
    return pid;
}

std::vector<std::string> PlaybackFolders(const fs::path& temp) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(temp))
        if (entry.path().filename().string().rfind("pelko-play-", 0) == 0) names.push_back(entry.path().filename());
    return names;
}

// Waits up to 20 s for the program's playback folder to hold the recorded score file, which
// it puts there once the folder is in use.
bool WaitForPlayback(const fs::path& temp) {
    // 2000 polls 10 ms apart give the 20 s bound.
    for (int i = 0; i < 2000; ++i) {
        for (const std::string& name : PlaybackFolders(temp))
            if (fs::exists(temp / name / "PELKO100.SCR")) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
}

TEST_F(HostileFiles, APlaybackEndedByASignalTakesItsFolderWithIt) {
    // The playback stops in the middle, writing a picture into a pipe nobody reads.
    ASSERT_EQ(::mkfifo((scratch / "snap.png").c_str(), 0644), 0);
    const std::string recording = (kReplays / "quit_at_play_again.rec").string();
    struct Case {
        std::vector<std::string> args;
        int sig;
    };
    const std::vector<std::string> headless = {PELKO_RUN, "--play", recording, "--snap",
                                               "100:" + (scratch / "snap.png").string()};
    std::vector<Case> cases = {{headless, SIGINT}, {headless, SIGTERM}, {headless, SIGHUP}};
#ifdef PELKO_WINDOW_PROGRAM
    // The window plays at its normal pace: the recorded game lasts far longer than the test.
    const std::vector<std::string> window = {PELKO_WINDOW_PROGRAM, "--play", recording};
    for (int sig : {SIGHUP, SIGINT, SIGTERM}) cases.push_back({window, sig});
#endif
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args[0] + " " + strsignal(c.sig));
        PackageFolder temp;
        const pid_t pid = Start(c.args, package.path(), temp.path());
        const bool playing = WaitForPlayback(temp.path());
        ::kill(pid, playing ? c.sig : SIGKILL);
        int raw = 0;
        ASSERT_EQ(::waitpid(pid, &raw, 0), pid);
        ASSERT_TRUE(playing) << "no playback folder appeared";
        // The program must end by the very signal sent, not by an ordinary exit, and leave no
        // `pelko-play-` folder.
        EXPECT_TRUE(WIFSIGNALED(raw) && WTERMSIG(raw) == c.sig) << raw;
        EXPECT_EQ(PlaybackFolders(temp.path()), std::vector<std::string>{});
    }
}

TEST_F(HostileFiles, APlaybackRemovesTheFoldersOfPlaybacksWhoseOwnerIsGone) {
    PackageFolder temp;
    // A process number that is free now: a child's, once it is gone.
    const pid_t dead = ::fork();
    if (dead == 0) ::_exit(0);
    ::waitpid(dead, nullptr, 0);
    // Only deadName matches the pattern of a folder whose owner is gone; the locked folder shares
    // that number, and the others have a live owner, no number, or an extra suffix.
    const std::string deadName = "pelko-play-" + std::to_string(dead) + "-a1B2c3";
    const std::string lockedName = "pelko-play-" + std::to_string(dead) + "-LoCkEd";
    const std::string liveName = "pelko-play-" + std::to_string(::getpid()) + "-a1B2c3";
    const std::string oldName = "pelko-play-a1B2c3";
    const std::string otherName = "pelko-play-" + std::to_string(dead) + "-a1B2c3-mine";
    for (const std::string& name : {deadName, lockedName, liveName, oldName, otherName}) {
        fs::create_directory(temp / name);
        // Each folder holds a file, so removing one takes its contents with it.
        std::ofstream(temp / name / "PELKO100.EXE") << "x";
    }
    // Still in use by a process of another process-number space: it holds the folder's lock.
    Descriptor locked(::open((temp / lockedName).c_str(), O_RDONLY | O_DIRECTORY));
    // The exclusive lock is held for the whole run, marking the folder as still in use although
    // its number is free.
    ASSERT_EQ(::flock(locked.get(), LOCK_EX), 0);
    const pid_t pid =
        Start({PELKO_RUN, "--play", (kReplays / "startup_no_tour.rec").string()}, package.path(), temp.path());
    int raw = 0;
    ASSERT_EQ(::waitpid(pid, &raw, 0), pid);
    EXPECT_TRUE(WIFEXITED(raw) && WEXITSTATUS(raw) == 0) << raw;
    std::vector<std::string> left = PlaybackFolders(temp.path());
    std::sort(left.begin(), left.end());
    // Everything but deadName must survive the playback.
    std::vector<std::string> want = {lockedName, liveName, oldName, otherName};
    std::sort(want.begin(), want.end());
    EXPECT_EQ(left, want);
}

}  // namespace
}  // namespace pelko
