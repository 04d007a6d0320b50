// The reports that end the program: the termination block of a failed start-up check and
// the fatal error report for any run-time error no other handler takes.
#include <string>

#include "common/errors.h"
#include "game/game.h"
#include "shell/package_checks.h"

namespace pelko {

void TerminationBlock(Game& g) {
    g.platform.PrintLine("");
    g.platform.PrintLine("PROGRAM TERMINATED.");
    g.platform.PrintLine("");
    throw ProgramEnd{0};
}

void FatalErrorReport(Game& g, int code) {
    Platform& p = g.platform;
    SetVideoMode(g.display, g.SavedVideoMode);
    p.ClearTextScreen();
    if (code == kErrFileNotFound || code == kErrPastEndOfFile) {
        for (const char* line : {"SORRY...ONE OR MORE OF THE FOLLOWING FILES", "IS EITHER MISSING OR CORRUPT:", "",
                                 "PELKO100.EXE", "PELKO100.DAT", "README.DOX", "ORDRFORM.DOX", "",
                                 "PROGRAM TERMINATED."})
            p.PrintLine(line);
    } else if (code == kErrDiskFull || code == kErrPermissionDenied || code == kErrDiskNotReady ||
               code == kErrDiskMediaError) {
        for (const char* line : {"SORRY...SOME PROBLEM WITH THE DISK...", "PROBABLY ONE OF THE FOLLOWING:", "",
                                 "    DISK FULL...", "    DISK MEDIA ERROR...", "    DISK NOT READY...",
                                 "    DISK WRITE PROTECTED...", "", "PROGRAM TERMINATED.", ""})
            p.PrintLine(line);
    } else {
        p.PrintLine(" OPPS....MAJOR ERROR HERE...IT IS # " + std::to_string(code) + " ");
        p.PrintLine("I WOULD LIKE TO HERE ABOUT THIS ONE...PLEASE WRITE");
        p.PrintLine("ME WITH THE DETAILS OF WHAT HAPPENED AND THE ERROR NUMBER.");
        p.PrintLine("IT MIGHT BE WORTH A FREE UPDATE !");
        p.PrintLine("");
        p.PrintLine(std::string(33, ' ') + "RJK");
        p.PrintLine("");
    }
    throw ProgramEnd{0};
}

}  // namespace pelko
