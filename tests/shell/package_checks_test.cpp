// The package checks and the error reports, as the player sees them on the text screen.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>

#include "common/errors.h"
#include "platform/headless/headless_platform.h"
#include "program/game.h"
#include "program/program.h"
#include "tests/support/game_reports.h"
#include "tests/support/package_folder.h"

namespace pelko {
namespace {

using Lines = std::vector<std::string>;

// The lines shown after the scanner file has been recreated. The run then ends with status 0 and
// no termination lines.
const Lines kRecreated = {"!!WARNING!! 'KBDSCAN.COM' WAS MISSING OR CORRUPT...",
                          "IT HAS BEEN RE-CREATED AND PLACED ON YOUR DISK...", "", "READY TO TRY AGAIN...", ""};
const Lines& kMissingFiles = test::kMissingFilesReport;
const Lines kDiskProblem = {"SORRY...SOME PROBLEM WITH THE DISK...",
                            "PROBABLY ONE OF THE FOLLOWING:",
                            "",
                            "    DISK FULL...",
                            "    DISK MEDIA ERROR...",
                            "    DISK NOT READY...",
                            "    DISK WRITE PROTECTED...",
                            "",
                            "PROGRAM TERMINATED.",
                            ""};

// The report must match character for character, including the spaces around the number and the
// blank last line.
Lines Opps(int code) {
    return {" OPPS....MAJOR ERROR HERE...IT IS # " + std::to_string(code) + " ",
            "I WOULD LIKE TO HERE ABOUT THIS ONE...PLEASE WRITE",
            "ME WITH THE DETAILS OF WHAT HAPPENED AND THE ERROR NUMBER.",
            "IT MIGHT BE WORTH A FREE UPDATE !",
            "",
            "                                 RJK",
            ""};
}

// Appends b to a copy of a. It is used to add the termination lines to a two-line message.
Lines Then(Lines a, const Lines& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}
const Lines kTerminated = {"", "PROGRAM TERMINATED.", ""};

// The status stays -1 when the run hits the retrace limit instead of returning.
struct RunResult {
    Lines lines;
    int status = -1;
    bool ended = false;  // the program ended (rather than running into the retrace limit)
};

// Runs the whole program on the folder with the given expected lengths and input script.
RunResult RunIn(const test::PackageFolder& folder, const PackageLengths& lengths, const std::string& script = "",
                long maxRetraces = 50) {
    // The retrace limit stops a run that passes every check. RetraceLimitReached is caught below
    // and leaves ended false.
    HeadlessOptions o;
    o.maxRetraces = maxRetraces;
    std::string error;
    // A script that fails to parse fails the test, but the run still goes ahead with whatever part
    // of the script was parsed.
    EXPECT_TRUE(ParseInputScript(script, o.script, error)) << error;
    HeadlessPlatform p(o);
    ProgramOptions options;
    options.folder = folder.path();
    // The expected lengths are given directly here, not read from the executable's recorded slot.
    options.expectedLengths = lengths;
    RunResult r;
    try {
        r.status = RunProgram(p, options);
        r.ended = true;
    } catch (const RetraceLimitReached&) {
    }
    // The screen lines are collected whether the program ended or was stopped at the limit.
    r.lines = p.lines();
    return r;
}

TEST(ScannerFile, MissingOrWrongLengthIsRecreatedFromTheDataFileImage) {
    struct Case {
        const char* what;
        int length;  // -1: no file
    } cases[] = {{"missing", -1}, {"longer than the image", 401}, {"empty", 0}, {"shorter", 399}};
    for (const Case& c : cases) {
        test::PackageFolder folder;
        folder.WriteStandIns();
        // The lengths are taken before the scanner file is changed, so the package check still
        // expects the original files.
        const PackageLengths lengths = folder.Lengths();
        std::filesystem::remove(folder / "KBDSCAN.COM");
        if (c.length >= 0) folder.Write("KBDSCAN.COM", test::CountingBytes(c.length, 100));

        RunResult r = RunIn(folder, lengths);
        EXPECT_TRUE(r.ended) << c.what;
        EXPECT_EQ(r.status, 0) << c.what;
        EXPECT_EQ(r.lines, kRecreated) << c.what;
        // Every case, missing, empty, shorter or longer, ends with the same 400-byte file.
        EXPECT_EQ(folder.Read("KBDSCAN.COM"), test::CountingBytes(400)) << c.what;

        // The next start passes the scanner check and the package checks.
        RunResult again = RunIn(folder, lengths);
        EXPECT_EQ(std::count(again.lines.begin(), again.lines.end(), kRecreated[0]), 0) << c.what;
        EXPECT_EQ(std::count(again.lines.begin(), again.lines.end(), "PROGRAM TERMINATED."), 0) << c.what;
    }
}

TEST(ScannerFile, FailedRecreationIsReportedAndWritesNothing) {
    const Lines dataFileBad =
        Then({"!!WARNING!! 'KBDSCAN.COM' WAS MISSING OR CORRUPT...",
              "IT CANNOT BE RE-CREATED: 'PELKO100.DAT' IS MISSING OR CORRUPT...", "GET A NEW COPY OF THE PACKAGE."},
             kTerminated);
    {
        // The data file is missing: no scanner file appears.
        test::PackageFolder folder;
        folder.WriteStandIns();
        const PackageLengths lengths = folder.Lengths();
        std::filesystem::remove(folder / "KBDSCAN.COM");
        // Without the data file there is no image to copy, and no scanner file may be created.
        std::filesystem::remove(folder / "PELKO100.DAT");
        RunResult r = RunIn(folder, lengths);
        EXPECT_EQ(r.lines, dataFileBad);
        EXPECT_EQ(r.status, 0);
        EXPECT_FALSE(std::filesystem::exists(folder / "KBDSCAN.COM"));
    }
    {
        // A data file of 399 bytes holds no complete image: the damaged scanner file stays as it was.
        test::PackageFolder folder;
        folder.WriteStandIns();
        const PackageLengths lengths = folder.Lengths();
        // A 399-byte data file is one byte short of the 400-byte image.
        folder.Write("PELKO100.DAT", test::CountingBytes(399));
        folder.Write("KBDSCAN.COM", test::CountingBytes(10, 50));
        RunResult r = RunIn(folder, lengths);
        EXPECT_EQ(r.lines, dataFileBad);
        EXPECT_EQ(folder.Read("KBDSCAN.COM"), test::CountingBytes(10, 50));
    }
    {
        // The scanner file cannot be replaced (its name is taken by a folder): the disk lines, and
        // no file of the image is left behind anywhere in the folder.
        test::PackageFolder folder;
        folder.WriteStandIns();
        const PackageLengths lengths = folder.Lengths();
        std::filesystem::remove(folder / "KBDSCAN.COM");
        // A folder holding a file stands where the scanner file should be, so it cannot be
        // replaced.
        std::filesystem::create_directory(folder / "KBDSCAN.COM");
        folder.Write("KBDSCAN.COM/INSIDE", {1, 2, 3});
        RunResult r = RunIn(folder, lengths);
        EXPECT_EQ(r.lines, Then({"!!WARNING!! 'KBDSCAN.COM' WAS MISSING OR CORRUPT...",
                                 "IT COULD NOT BE RE-CREATED ON YOUR DISK...", "PROBABLY ONE OF THE FOLLOWING:", "",
                                 "    DISK FULL...", "    DISK MEDIA ERROR...", "    DISK NOT READY...",
                                 "    DISK WRITE PROTECTED..."},
                                kTerminated));
        int files = 0;
        for (const auto& e : std::filesystem::directory_iterator(folder.path())) files += e.is_regular_file();
        // Only the four package files are regular files, so no temporary file from the failed
        // attempt is left behind.
        EXPECT_EQ(files, 4);
        EXPECT_EQ(folder.Read("KBDSCAN.COM/INSIDE"), (std::vector<uint8_t>{1, 2, 3}));
    }
}

// The same lines as the folder-in-the-way case above; a read-only scanner file gives this report
// too.
const Lines kScannerDiskProblem =
    Then({"!!WARNING!! 'KBDSCAN.COM' WAS MISSING OR CORRUPT...", "IT COULD NOT BE RE-CREATED ON YOUR DISK...",
          "PROBABLY ONE OF THE FOLLOWING:", "", "    DISK FULL...", "    DISK MEDIA ERROR...", "    DISK NOT READY...",
          "    DISK WRITE PROTECTED..."},
         kTerminated);

// Masks off everything but the permission bits, so the comparisons check only read and write
// rights.
std::filesystem::perms Permissions(const std::filesystem::path& p) {
    return std::filesystem::status(p).permissions() & std::filesystem::perms::all;
}

TEST(ScannerFile, AWriteProtectedOrLinkedScannerFileIsNeverWrittenThrough) {
    namespace fs = std::filesystem;
    const std::vector<uint8_t> precious = test::CountingBytes(30, 77);
    {
        // A damaged scanner file the player made read-only: the disk lines, and it stays as it was.
        test::PackageFolder folder;
        folder.WriteStandIns();
        const PackageLengths lengths = folder.Lengths();
        folder.Write("KBDSCAN.COM", test::CountingBytes(10, 50));
        // The damaged file is made read-only. The run must not change its contents or rights, or
        // add any file to the folder.
        fs::permissions(folder / "KBDSCAN.COM", fs::perms::owner_read | fs::perms::group_read);
        const auto before = test::FolderListing(folder.path());
        RunResult r = RunIn(folder, lengths);
        EXPECT_EQ(r.lines, kScannerDiskProblem);
        EXPECT_EQ(r.status, 0);
        EXPECT_EQ(folder.Read("KBDSCAN.COM"), test::CountingBytes(10, 50));
        EXPECT_EQ(Permissions(folder / "KBDSCAN.COM"), fs::perms::owner_read | fs::perms::group_read);
        EXPECT_EQ(test::FolderListing(folder.path()), before);
    }
    // A link planted at the old temporary name, or the scanner file itself a link: the file
    // the link leads to stays as it was, and KBDSCAN.COM becomes a file of its own.
    for (const char* planted : {"KBDSCAN.COM.new", "KBDSCAN.COM"}) {
        // Both link positions expect the target elsewhere to stay unchanged and alone in its
        // folder, and KBDSCAN.COM to become a regular 400-byte file.
        SCOPED_TRACE(planted);
        test::PackageFolder folder, elsewhere;
        folder.WriteStandIns();
        const PackageLengths lengths = folder.Lengths();
        elsewhere.Write("target", precious);
        fs::remove(folder / "KBDSCAN.COM");
        fs::create_symlink(elsewhere / "target", folder / planted);
        RunResult r = RunIn(folder, lengths);
        EXPECT_EQ(r.lines, kRecreated);
        EXPECT_EQ(elsewhere.Read("target"), precious);
        EXPECT_EQ(test::FolderListing(elsewhere.path()), (std::map<std::string, char>{{"target", 'f'}}));
        EXPECT_EQ(fs::symlink_status(folder / "KBDSCAN.COM").type(), fs::file_type::regular);
        EXPECT_EQ(folder.Read("KBDSCAN.COM"), test::CountingBytes(400));
        if (std::string(planted) != "KBDSCAN.COM") {
            EXPECT_EQ(fs::symlink_status(folder / planted).type(), fs::file_type::symlink);
        }
        // The four package files plus the scanner file make 5, and a link planted at the ".new"
        // name stays in place as a sixth entry.
        EXPECT_EQ(test::FolderListing(folder.path()).size(), std::string(planted) == "KBDSCAN.COM" ? 5u : 6u);
    }
}

TEST(PackageFiles, FirstFileOfTheWrongLengthGivesItsTwoLines) {
    struct Case {
        const char* file;
        Lines message;
    } cases[] = {
        {"PELKO100.EXE",
         {"!!WARNING!! 'PELKO100.EXE' IS POSSIBLY INFECTED WITH A VIRUS!", "RUN A VIRUS SCAN PROGRAM  NOW !"}},
        {"PELKO100.DAT", {"'PELKO100.DAT' HAS BEEN ALTERED...", "GET A NEW COPY OF THE PACKAGE."}},
        {"README.DOX", {"'README.DOX' HAS BEEN ALTERED...", "GET A NEW COPY OF THE PACKAGE."}},
        {"ORDRFORM.DOX", {"'ORDRFORM.DOX' HAS BEEN ALTERED...", "GET A NEW COPY OF THE PACKAGE."}},
    };
    for (const Case& c : cases) {
        // The length is changed by one byte in each direction, so both longer and shorter files
        // are caught.
        for (int change : {+1, -1}) {
            test::PackageFolder folder;
            folder.WriteStandIns();
            const PackageLengths lengths = folder.Lengths();
            std::vector<uint8_t> bytes = folder.Read(c.file);
            if (change > 0)
                bytes.push_back('x');
            else
                bytes.pop_back();
            folder.Write(c.file, bytes);
            // The order form is checked last, so a file after the altered one never matters.
            if (std::string(c.file) != "ORDRFORM.DOX") folder.Write("ORDRFORM.DOX", {});
            RunResult r = RunIn(folder, lengths);
            EXPECT_EQ(r.lines, Then(c.message, kTerminated)) << c.file << " " << change;
            EXPECT_EQ(r.status, 0);
        }
    }
}

TEST(PackageFiles, AMissingPackageFileGivesTheMissingFilesReport) {
    for (const char* file : {"PELKO100.EXE", "PELKO100.DAT", "README.DOX", "ORDRFORM.DOX"}) {
        test::PackageFolder folder;
        folder.WriteStandIns();
        const PackageLengths lengths = folder.Lengths();
        // The executable stored under another name, or any other package file gone.
        std::filesystem::rename(folder / file, folder / "OTHER.NAM");
        RunResult r = RunIn(folder, lengths);
        EXPECT_EQ(r.lines, kMissingFiles) << file;
        EXPECT_EQ(r.status, 0);
    }
}

// The two checks are called directly on an intact folder and must put nothing on the screen.
TEST(PackageFiles, AnIntactPackagePassesBothChecks) {
    test::PackageFolder folder;
    folder.WriteStandIns();
    HeadlessPlatform p;
    Game g(p, folder.path());
    g.shell.expectedLengths = folder.Lengths();
    CheckScannerFile(g.shell);
    CheckPackageFiles(g.platform, g.shell);
    EXPECT_TRUE(p.lines().empty());
}

// Codes 53 and 62 give the missing-files report, 61 and 70 to 72 the disk report, and any other
// code the numbered report. The recovery path must give the same lines, exit code 0 and restored
// mode as the direct report.
TEST(ErrorReports, EachCodeGetsItsReportWithTheSavedModeRestored) {
    struct Case {
        int code;
        Lines lines;
    } cases[] = {
        // clang-format off
        {53, kMissingFiles}, {62, kMissingFiles}, {61, kDiskProblem}, {70, kDiskProblem},
        {71, kDiskProblem},  {72, kDiskProblem},  {9, Opps(9)},       {6, Opps(6)},
        {255, Opps(255)},
        // clang-format on
    };
    for (const Case& c : cases) {
        for (bool throughRecovery : {false, true}) {
            if (throughRecovery && c.code == kErrFileNotFound) continue;  // 53 is the recovery's own code
            HeadlessPlatform p;
            Game g(p);
            g.shell.SavedVideoMode = 3;
            SetVideoMode(g.display, 16);
            try {
                if (throughRecovery)
                    ScannerRecovery(g.display, g.shell, c.code);
                else
                    FatalErrorReport(g.display, g.shell, c.code);
                // Both calls must end the program. Returning normally fails the test.
                ADD_FAILURE() << "the report returned";
            } catch (const ProgramEnd& end) {
                EXPECT_EQ(end.exitCode, 0);
            }
            EXPECT_EQ(p.lines(), c.lines) << c.code << (throughRecovery ? " through the recovery" : "");
            EXPECT_EQ(p.GetVideoMode(), 3) << c.code;
        }
    }
    EXPECT_EQ(Opps(9)[0], " OPPS....MAJOR ERROR HERE...IT IS # 9 ");
}

TEST(ErrorReports, AWriteProtectedScoreFileGivesTheDiskReportWhenTheProgramEnds) {
    namespace fs = std::filesystem;
    test::PackageFolder folder;
    folder.WriteStandIns();
    const PackageLengths lengths = folder.Lengths();
    std::string table;
    for (int i = 1; i <= 9; ++i) table += " " + std::to_string(i) + " ABC 00" + std::to_string(i) + "000 \r\n";
    folder.Write("PELKO100.SCR", std::vector<uint8_t>(table.begin(), table.end()));
    fs::permissions(folder / "PELKO100.SCR", fs::perms::owner_read | fs::perms::others_read);
    // N to the instructions question; the quit key in flight saves the table.
    RunResult r = RunIn(folder, lengths, "200 type N\n600 keys 64\n", 2000);
    EXPECT_TRUE(r.ended);
    EXPECT_EQ(r.status, 0);
    // The failed save gives only the disk report. The read-only score file keeps its contents and
    // its rights.
    EXPECT_EQ(r.lines, kDiskProblem);
    EXPECT_EQ(folder.Read("PELKO100.SCR"), std::vector<uint8_t>(table.begin(), table.end()));
    EXPECT_EQ(Permissions(folder / "PELKO100.SCR"), fs::perms::owner_read | fs::perms::others_read);

    // Writable again, the same run saves it.
    fs::permissions(folder / "PELKO100.SCR", fs::perms::owner_write, fs::perm_options::add);
    r = RunIn(folder, lengths, "200 type N\n600 keys 64\n", 2000);
    EXPECT_EQ(r.lines, Lines{});
    EXPECT_EQ(folder.Read("PELKO100.SCR"), std::vector<uint8_t>(table.begin(), table.end()));
    EXPECT_EQ(Permissions(folder / "PELKO100.SCR"),
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::others_read);
}

}  // namespace
}  // namespace pelko
