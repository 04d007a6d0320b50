// The ways out of the program: the handlers that decide what a run-time error becomes, the
// termination block of a failed start-up check, the fatal error report for any run-time error
// no other handler takes, and the return to the text screen.
#include "shell/error_reports.h"

#include <string>

#include "common/errors.h"
#include "shell/shell.h"

namespace pelko {

void HandleRunError(Shell& g, int code) {
    switch (g.activeHandler) {
        case ErrorHandler::ScannerRecovery:
            ScannerRecovery(g, code);
        case ErrorHandler::ScoreFile:
            // A score file that cannot be found gives the default table and start-up goes
            // on; every other failure is reported like anywhere else.
            if (code != kErrFileNotFound) FatalErrorReport(g, code);
            g.scores = DefaultScoreTable();
            g.scores.loaded = true;
            return;
        case ErrorHandler::FatalErrorReport:
            break;
    }
    FatalErrorReport(g, code);
}

void ReturnToTextScreen(Shell& g) {
    SetVideoMode(g.display, g.SavedVideoMode);
    g.platform.ClearTextScreen();
}

void EndProgram() { throw ProgramEnd{0}; }

void TerminationBlock(Shell& g) {
    g.platform.PrintLine("");
    g.platform.PrintLine("PROGRAM TERMINATED.");
    g.platform.PrintLine("");
    EndProgram();
}

void FatalErrorReport(Shell& g, int code) {
    Platform& p = g.platform;
    ReturnToTextScreen(g);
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
    EndProgram();
}

}  // namespace pelko
