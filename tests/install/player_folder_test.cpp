// The installed game's player folder: where it is, what the first start and later starts copy,
// and that no planted link in the folder is ever followed.
#include "install/player_folder.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <ctime>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "tests/support/package_folder.h"

namespace pelko {
namespace {

namespace fs = std::filesystem;
using test::CountingBytes;
using test::PackageFolder;

// PlayerFolder uses XDG_DATA_HOME only when it is absolute, dropping a trailing slash, and
// otherwise falls back to HOME/.local/share. An unset, empty or relative value counts as absent,
// and with neither usable it returns no folder.
TEST(PlayerFolderTest, FollowsTheXdgRules) {
    struct Case {
        const char* xdg;
        const char* home;
        const char* want;  // nullptr: no folder
    };
    const Case cases[] = {
        {"/data/anna", "/home/anna", "/data/anna/pelko100"},
        {"/data/anna/", "/home/anna", "/data/anna/pelko100"},
        {nullptr, "/home/anna", "/home/anna/.local/share/pelko100"},
        {"", "/home/anna", "/home/anna/.local/share/pelko100"},
        {"data/anna", "/home/anna", "/home/anna/.local/share/pelko100"},  // relative: ignored
        {"/data/anna", nullptr, "/data/anna/pelko100"},
        {nullptr, nullptr, nullptr},
        {"data", "home/anna", nullptr},
        {"", "", nullptr},
    };
    for (const Case& c : cases) {
        // Unset variables are labelled "(unset)" so a failing case can be told apart from one with
        // an empty value.
        SCOPED_TRACE(std::string(c.xdg ? c.xdg : "(unset)") + " / " + (c.home ? c.home : "(unset)"));
        const auto got = PlayerFolder(c.xdg, c.home);
        if (c.want == nullptr) {
            EXPECT_FALSE(got.has_value());
        } else {
            ASSERT_TRUE(got.has_value());
            EXPECT_EQ(got->string(), c.want);
        }
    }
}

// A relative package path is resolved against the folder that holds the command, and the ".." is
// folded away, so a moved install still finds its files; an absolute path is taken as it is.
TEST(PlayerFolderTest, InstalledPackageIsFoundFromTheCommandsOwnPlace) {
    EXPECT_EQ(InstalledPackageFolder("/opt/games/bin/pelko100", "../share/pelko100").string(),
              "/opt/games/share/pelko100");
    EXPECT_EQ(InstalledPackageFolder("/home/anna/moved/bin/pelko100", "../share/pelko100").string(),
              "/home/anna/moved/share/pelko100");
    EXPECT_EQ(InstalledPackageFolder("/usr/bin/pelko100", "/srv/pelko100").string(), "/srv/pelko100");
    EXPECT_EQ(InstalledPackageFolder("/usr/games/pelko100", "../lib/games/pelko100").string(),
              "/usr/lib/games/pelko100");
}

// An installed package of small distinct files, the program in a folder of its own as Debian
// keeps it, and a place for the player's folder.
class PrepareTest : public ::testing::Test {
protected:
    // Each package file gets different CountingBytes arguments, (317, 1), (334, 2) and so on, so a
    // copy written to the wrong name shows up as wrong bytes.
    void SetUp() override {
        installed = root.path() / "share";
        package = {root.path() / "lib", installed};
        fs::create_directory(installed);
        fs::create_directory(package.programFolder);
        int start = 1;
        for (const char* name : kPackageFiles) {
            Write(package.File(name), CountingBytes(300 + 17 * start, start));
            ++start;
        }
        // The program alone is made executable, so the first-start test can check that the copy
        // keeps that bit and that the data file does not gain it.
        fs::permissions(package.File("PELKO100.EXE"), fs::perms::owner_exec, fs::perm_options::add);
        // An installed score file is never the player's.
        Write(installed / "PELKO100.SCR", CountingBytes(90, 40));
        // None of the folders above the player folder exist yet, so the first start has to create
        // the whole chain; the first-start test checks their modes.
        player = root.path() / "home" / ".local" / "share" / "pelko100";
    }

    static void Write(const fs::path& path, const std::vector<uint8_t>& bytes) {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
    static std::vector<uint8_t> Read(const fs::path& path) {
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    // symlink_status does not follow links, so a link to a regular file counts as not a file here.
    static bool IsRegularFile(const fs::path& path) { return fs::is_regular_file(fs::symlink_status(path)); }
    // Each package file must be a real file in the player folder with exactly the installed bytes;
    // a link with the right bytes fails.
    void ExpectCopiesSame() const {
        for (const char* name : kPackageFiles) {
            SCOPED_TRACE(name);
            EXPECT_TRUE(IsRegularFile(player / name));
            EXPECT_EQ(Read(player / name), Read(package.File(name)));
        }
    }

    PackageFolder root;
    fs::path installed, player;
    InstalledPackage package;
    // kPackageFiles in its own order; a start that copies everything must report the copies in
    // this order.
    const std::vector<std::string> all{kPackageFiles.begin(), kPackageFiles.end()};
};

TEST_F(PrepareTest, FirstStartCreatesAPrivateFolderWithEveryPackageFileButTheScores) {
    const PrepareReport report = PreparePlayerFolder(package, player);
    EXPECT_TRUE(report.created);
    EXPECT_EQ(report.copied, all);
    ExpectCopiesSame();
    // An installed score file exists (see SetUp), yet the player gets none; the game makes its own
    // table.
    EXPECT_FALSE(fs::exists(fs::symlink_status(player / "PELKO100.SCR")));
    // Nothing else is left in the folder (no temporary files).
    EXPECT_EQ(std::distance(fs::directory_iterator(player), fs::directory_iterator()), 5);
    // Every level the first start created, up to root/home, must be private: mode exactly 0700.
    for (const fs::path& folder : {player, player.parent_path(), root.path() / "home"}) {
        struct stat st;
        ASSERT_EQ(::stat(folder.c_str(), &st), 0);
        EXPECT_EQ(st.st_mode & 0777, 0700u) << folder;
    }
    struct stat exe, dat;
    ASSERT_EQ(::stat((player / "PELKO100.EXE").c_str(), &exe), 0);
    ASSERT_EQ(::stat((player / "PELKO100.DAT").c_str(), &dat), 0);
    // The program's copy keeps its owner-execute bit, and the data file does not gain one.
    EXPECT_TRUE(exe.st_mode & S_IXUSR);
    EXPECT_FALSE(dat.st_mode & S_IXUSR);
}

TEST_F(PrepareTest, LaterStartsCopyOnlyWhatChangedAndKeepTheScores) {
    PreparePlayerFolder(package, player);
    const std::vector<uint8_t> scores = CountingBytes(120, 99);
    Write(player / "PELKO100.SCR", scores);

    PrepareReport report = PreparePlayerFolder(package, player);
    EXPECT_FALSE(report.created);
    // Unchanged copies are left alone, so the report is empty.
    EXPECT_TRUE(report.copied.empty());

    // A new installed version: one file with one byte changed at the same length, one longer.
    std::vector<uint8_t> readme = Read(installed / "README.DOX");
    // Flipping one byte keeps the length the same, so only a comparison of contents, not sizes,
    // can notice this change.
    readme[100] ^= 0x20;
    Write(installed / "README.DOX", readme);
    Write(installed / "PELKO100.DAT", CountingBytes(700, 5));
    // A damaged copy of the player's (the game re-creates its scanner file the same way).
    Write(player / "KBDSCAN.COM", CountingBytes(10));
    report = PreparePlayerFolder(package, player);
    EXPECT_EQ(report.copied, (std::vector<std::string>{"PELKO100.DAT", "KBDSCAN.COM", "README.DOX"}));
    ExpectCopiesSame();
    // The scores survive every later start untouched.
    EXPECT_EQ(Read(player / "PELKO100.SCR"), scores);
}

TEST_F(PrepareTest, PlantedLinksAreReplacedNeverFollowed) {
    fs::create_directories(player);
    const fs::path outside = root.path() / "outside";
    fs::create_directory(outside);
    // A link to a file with exactly the installed bytes still does not count as the copy.
    Write(outside / "dat", Read(installed / "PELKO100.DAT"));
    fs::create_symlink(outside / "dat", player / "PELKO100.DAT");
    // A link where the README's temporary file will be made.
    Write(outside / "victim", CountingBytes(33));
    // A link with the name of a temporary: the copy must not write through it into the victim.
    fs::create_symlink(outside / "victim", player / ".README.DOX.new-0123456789abcdef");
    // A dangling link at the order form's name, and the player's scores behind a link of their own.
    fs::create_symlink(outside / "nothing", player / "ORDRFORM.DOX");
    Write(outside / "scores", CountingBytes(50, 3));
    fs::create_symlink(outside / "scores", player / "PELKO100.SCR");

    const PrepareReport report = PreparePlayerFolder(package, player);
    EXPECT_EQ(report.copied, all);
    ExpectCopiesSame();
    EXPECT_EQ(Read(outside / "dat"), Read(installed / "PELKO100.DAT"));
    EXPECT_EQ(Read(outside / "victim"), CountingBytes(33));
    // The dangling link was replaced, not written through, so its target was never created.
    EXPECT_FALSE(fs::exists(fs::symlink_status(outside / "nothing")));
    // A link of a temporary's shape is neither followed nor taken for a leftover.
    EXPECT_TRUE(fs::is_symlink(player / ".README.DOX.new-0123456789abcdef"));
    // The player's score file is never replaced, even when it is a link, and its target stays
    // untouched.
    EXPECT_TRUE(fs::is_symlink(player / "PELKO100.SCR"));
    EXPECT_EQ(Read(outside / "scores"), CountingBytes(50, 3));
}

// CompareCopy works by name within an open folder descriptor: a missing name is Missing, equal
// bytes are Same, any byte or length difference is Differs, and a link, a folder or a FIFO is
// Unusable. A plain open of a FIFO for reading would wait for a writer, so that case must come
// back without hanging.
TEST_F(PrepareTest, CompareCopyTellsEveryKindOfCopy) {
    bool created;
    const Descriptor folder = OpenPlayerFolder(player, created);
    const fs::path dat = installed / "PELKO100.DAT";
    std::vector<uint8_t> same = Read(dat), changed = same, longer = same;
    changed.back() ^= 1;
    longer.push_back(0);
    Write(player / "same", same);
    Write(player / "changed", changed);
    Write(player / "longer", longer);
    fs::create_symlink(player / "same", player / "link");
    fs::create_directory(player / "folder");
    ASSERT_EQ(::mkfifo((player / "pipe").c_str(), 0600), 0);
    const struct {
        const char* name;
        CopyState want;
    } cases[] = {{"none", CopyState::Missing},   {"same", CopyState::Same},     {"changed", CopyState::Differs},
                 {"longer", CopyState::Differs}, {"link", CopyState::Unusable}, {"folder", CopyState::Unusable},
                 {"pipe", CopyState::Unusable}};
    for (const auto& c : cases) EXPECT_EQ(CompareCopy(dat, folder.get(), c.name), c.want) << c.name;
}

// Each case starts from nothing: the player folder and outside are removed and outside is made
// again empty. An accepted folder gets a full copy, and a refused one raises InstallError whose
// text follows "cannot use PATH: ".
TEST_F(PrepareTest, AFolderThatIsNotThePlayersOwnIsRefusedWithWhatToDo) {
    const fs::path outside = root.path() / "outside";
    const struct {
        const char* what;
        std::string message;  // after "cannot use PATH: "; empty: the folder is used
    } cases[] = {
        {"link", "it is a link, not a folder (remove the link; the next start makes the folder)"},
        {"another user's", "it belongs to another user (remove it, or set XDG_DATA_HOME to a folder of your own)"},
        {"writable by all", "other users can write in it (make it private: chmod go-w " + player.string() + ")"},
        {"writable by the group", "other users can write in it (make it private: chmod go-w " + player.string() + ")"},
        {"private", ""},
        {"readable by all", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string what = c.what;
        fs::remove_all(player);
        fs::remove_all(outside);
        fs::create_directories(player.parent_path());
        fs::create_directory(outside);
        if (what == "link") {
            fs::create_symlink(outside, player);
        } else {
            fs::create_directory(player);
            // The modes are 0777, 0770, 0755 and 0700; only write access for the group or for
            // others is refused.
            fs::permissions(player, what == "writable by all"         ? fs::perms::all
                                    : what == "writable by the group" ? fs::perms::owner_all | fs::perms::group_all
                                    : what == "readable by all"       ? static_cast<fs::perms>(0755)
                                                                      : fs::perms::owner_all);
        }
        if (what == "another user's") {
            if (::geteuid() != 0) {
                // Only the superuser can give a folder away; the other cases still run.
                continue;
            }
            // Handing the folder to another user needs the superuser, which the check just above
            // makes sure of.
            ASSERT_EQ(::chown(player.c_str(), 65534, 65534), 0);
        }
        try {
            const PrepareReport report = PreparePlayerFolder(package, player);
            EXPECT_EQ(c.message, "");
            EXPECT_EQ(report.copied, all);
            ExpectCopiesSame();
        } catch (const InstallError& e) {
            EXPECT_EQ(std::string(e.what()), "cannot use " + player.string() + ": " + c.message);
            // Nothing was written, neither there nor where a link points.
            EXPECT_TRUE(fs::is_empty(outside));
            // With a link, outside is the link's target and was already checked; a real folder
            // must also be left empty.
            if (!fs::is_symlink(player)) {
                EXPECT_TRUE(fs::is_empty(player));
            }
        }
    }
}

// The folder is checked once through a descriptor. Afterwards its name is moved away and a link to
// outside is put in its place. Both the comparison and the copy go through the descriptor, so the
// file lands in the moved folder and outside stays empty.
TEST_F(PrepareTest, TheFolderCheckedIsTheFolderWrittenWhateverItsNameHoldsLater) {
    bool created;
    const Descriptor folder = OpenPlayerFolder(player, created);
    EXPECT_TRUE(created);
    // Another user who can write the parent swaps the folder for a link between the steps.
    const fs::path moved = root.path() / "moved", outside = root.path() / "outside";
    fs::create_directory(outside);
    fs::rename(player, moved);
    fs::create_symlink(outside, player);
    EXPECT_EQ(CompareCopy(installed / "PELKO100.DAT", folder.get(), "PELKO100.DAT"), CopyState::Missing);
    CopyPackageFile(installed / "PELKO100.DAT", folder.get(), player, "PELKO100.DAT");
    EXPECT_EQ(Read(moved / "PELKO100.DAT"), Read(installed / "PELKO100.DAT"));
    EXPECT_TRUE(fs::is_empty(outside));
}

// Only names shaped like a temporary (a dot, the file name, ".new-" and 16 hex digits) and older
// than kStaleTemporaryAge are removed. A young temporary and an old file of another shape stay.
TEST_F(PrepareTest, CopiesCutShortLeaveTemporariesTheNextStartRemoves) {
    PreparePlayerFolder(package, player);
    const std::string leftover = ".PELKO100.EXE.new-00112233445566ff", young = ".README.DOX.new-00112233445566ff",
                      mine = ".PELKO100.EXE.keep";
    for (const std::string& name : {leftover, young, mine}) Write(player / name, CountingBytes(64));
    // One second past the limit, so the age check has no boundary case to hit.
    const time_t old = ::time(nullptr) - kStaleTemporaryAge - 1;
    // utimensat takes the access time first and the modification time second; both are set old.
    const struct timespec times[2] = {{old, 0}, {old, 0}};
    for (const std::string& name : {leftover, mine})
        ASSERT_EQ(::utimensat(AT_FDCWD, (player / name).c_str(), times, 0), 0);
    PreparePlayerFolder(package, player);
    EXPECT_FALSE(fs::exists(player / leftover));
    EXPECT_TRUE(fs::exists(player / young));
    EXPECT_TRUE(fs::exists(player / mine));
}

TEST_F(PrepareTest, FailuresNameThePathAndLeaveNoTemporaryFile) {
    // The player's folder cannot be made under a file.
    Write(root.path() / "plain", CountingBytes(4));
    try {
        // The parent path is a plain file, so creating the folder fails with ENOTDIR, whose text
        // is "Not a directory".
        PreparePlayerFolder(package, root.path() / "plain" / "pelko100");
        FAIL() << "no error";
    } catch (const InstallError& e) {
        EXPECT_EQ(std::string(e.what()),
                  "cannot create " + (root.path() / "plain" / "pelko100").string() + ": Not a directory");
    }
    // A folder in the way of a copy's name.
    fs::create_directories(player / "README.DOX" / "inside");
    try {
        PreparePlayerFolder(package, player);
        FAIL() << "no error";
    } catch (const InstallError& e) {
        EXPECT_EQ(std::string(e.what()).rfind("cannot replace " + (player / "README.DOX").string() + ": ", 0), 0u)
            << e.what();
    }
    // Temporaries begin with a dot, so no entry of that kind may remain after the failed copy.
    for (const auto& entry : fs::directory_iterator(player))
        EXPECT_NE(entry.path().filename().string()[0], '.') << entry.path();
    // An incomplete installation.
    fs::remove(installed / "ORDRFORM.DOX");
    // With the blocking folder gone, the only fault left is the missing installed file, reported
    // as "cannot read" with the ENOENT text.
    fs::remove_all(player / "README.DOX");
    try {
        PreparePlayerFolder(package, player);
        FAIL() << "no error";
    } catch (const InstallError& e) {
        EXPECT_EQ(std::string(e.what()),
                  "cannot read " + (installed / "ORDRFORM.DOX").string() + ": No such file or directory");
    }
}

}  // namespace
}  // namespace pelko

namespace pelko {
namespace {

// GameArguments puts the start folder in front of a relative file name after --record, --play and
// --settings without folding "..", keeps absolute names, and leaves other options alone. A missing
// or empty value is passed on unchanged for the game to refuse.
TEST(GameArgumentsTest, RecordingsNamedRelativeToTheStartFolderStayThoseFiles) {
    using Args = std::vector<std::string>;
    const struct {
        Args in, want;
    } cases[] = {
        {{}, {}},
        {{"--fullscreen", "--window", "800x600"}, {"--fullscreen", "--window", "800x600"}},
        {{"--record", "run.rec"}, {"--record", "/home/ann/games/run.rec"}},
        {{"--play", "../old/run.rec", "--fullscreen"}, {"--play", "/home/ann/games/../old/run.rec", "--fullscreen"}},
        {{"--play", "/tmp/run.rec"}, {"--play", "/tmp/run.rec"}},
        {{"--settings", "my.ini", "--reset-settings"}, {"--settings", "/home/ann/games/my.ini", "--reset-settings"}},
        // What the game refuses stays for the game to refuse.
        {{"--record"}, {"--record"}},
        {{"--play", ""}, {"--play", ""}},
    };
    for (const auto& c : cases) EXPECT_EQ(GameArguments(c.in, "/home/ann/games"), c.want);
}

}  // namespace
}  // namespace pelko
