// The package checks at the start: the keyboard scanner's file (re-created from the data
// file when it is missing or damaged) and the lengths of the four package files.
#include "shell/package_checks.h"

#include <initializer_list>
#include <string>

#include "common/errors.h"
#include "display/display.h"
#include "shell/data_layout.h"
#include "shell/error_reports.h"
#include "shell/files.h"
#include "shell/shell.h"

namespace pelko {

namespace {

void PrintLines(Platform& machine, std::initializer_list<const char*> lines) {
    for (const char* line : lines) machine.PrintLine(line);
}

// The re-creation itself failed: the user is told why and that nothing was written.
[[noreturn]] void ScannerNotRecreated(Platform& machine, int code) {
    PrintLines(machine, {"!!WARNING!! 'KBDSCAN.COM' WAS MISSING OR CORRUPT..."});
    if (code == kErrFileNotFound || code == kErrPastEndOfFile) {
        PrintLines(machine, {"IT CANNOT BE RE-CREATED: 'PELKO100.DAT' IS MISSING OR CORRUPT...",
                             "GET A NEW COPY OF THE PACKAGE."});
    } else {
        PrintLines(machine, {"IT COULD NOT BE RE-CREATED ON YOUR DISK...", "PROBABLY ONE OF THE FOLLOWING:", "",
                             "    DISK FULL...", "    DISK MEDIA ERROR...", "    DISK NOT READY...",
                             "    DISK WRITE PROTECTED..."});
    }
    TerminationBlock(machine);
}

}  // namespace

void CheckScannerFile(const ShellState& shell) {
    if (FileLength(shell.folder / "KBDSCAN.COM") != static_cast<uint32_t>(kScannerImageSize))
        throw RunError(kErrFileNotFound, "KBDSCAN.COM: wrong length");
}

void ScannerRecovery(Display& d, const ShellState& shell, int code) {
    Platform& machine = d.platform;
    if (code != kErrFileNotFound) FatalErrorReport(d, shell, code);
    // The scanner file is written only from the complete image: a data file that is missing
    // or ends early leaves KBDSCAN.COM as it was, and a failed write leaves no half file.
    try {
        const std::vector<uint8_t> image = ReadFileBytes(shell.folder / kDataFileName, 0, kScannerImageSize);
        WriteFileReplacing(shell.folder / "KBDSCAN.COM", image);
    } catch (const RunError& e) {
        ScannerNotRecreated(machine, e.code);
    }
    PrintLines(machine, {"!!WARNING!! 'KBDSCAN.COM' WAS MISSING OR CORRUPT...",
                         "IT HAS BEEN RE-CREATED AND PLACED ON YOUR DISK...", "", "READY TO TRY AGAIN...", ""});
    // The scanner is not started here: the user loads it and starts the game again.
    EndProgram();
}

void CheckPackageFiles(Platform& machine, const ShellState& shell) {
    struct PackageFile {
        const char* name;
        uint32_t expected;
        const char* first;
        const char* second;
    };
    const PackageLengths& want = shell.expectedLengths;
    const PackageFile files[] = {
        {"PELKO100.EXE", want.exe, "!!WARNING!! 'PELKO100.EXE' IS POSSIBLY INFECTED WITH A VIRUS!",
         "RUN A VIRUS SCAN PROGRAM  NOW !"},
        {"PELKO100.DAT", want.dat, "'PELKO100.DAT' HAS BEEN ALTERED...", "GET A NEW COPY OF THE PACKAGE."},
        {"README.DOX", want.readme, "'README.DOX' HAS BEEN ALTERED...", "GET A NEW COPY OF THE PACKAGE."},
        {"ORDRFORM.DOX", want.orderForm, "'ORDRFORM.DOX' HAS BEEN ALTERED...", "GET A NEW COPY OF THE PACKAGE."},
    };
    for (const PackageFile& f : files) {
        if (FileLength(shell.folder / f.name) != f.expected) {
            PrintLines(machine, {f.first, f.second});
            TerminationBlock(machine);
        }
    }
}

}  // namespace pelko
