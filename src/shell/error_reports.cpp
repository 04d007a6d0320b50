// The ways out of the program: the handlers that decide what a run-time error becomes, the
// termination block of a failed start-up check, the fatal error report for any run-time error
// no other handler takes, and the return to the text screen.
#include "shell/error_reports.h"

#include <string>

#include "common/errors.h"
#include "display/display.h"
#include "shell/package_checks.h"
#include "shell/score_file.h"
#include "shell/shell.h"

namespace pelko {

void HandleRunError(Display& d, const ShellState& shell, ScoreTable& scores, int code) {
    switch (shell.activeHandler) {
        case ErrorHandler::ScannerRecovery:
            ScannerRecovery(d, shell, code);
        case ErrorHandler::ScoreFile:
            // A score file that cannot be found gives the default table and start-up goes
            // on; every other failure is reported like anywhere else.
            if (code != kErrFileNotFound) FatalErrorReport(d, shell, code);
            scores = DefaultScoreTable();
            scores.loaded = true;
            return;
        case ErrorHandler::FatalErrorReport:
            break;
    }
    FatalErrorReport(d, shell, code);
}

void ReturnToTextScreen(Display& d, const ShellState& shell) {
    SetVideoMode(d, shell.SavedVideoMode);
    d.platform.ClearTextScreen();
}

void EndProgram() { throw ProgramEnd{0}; }

void TerminationBlock(Platform& machine) {
    machine.PrintLine("");
    machine.PrintLine("PROGRAM TERMINATED.");
    machine.PrintLine("");
    EndProgram();
}

void FatalErrorReport(Display& d, const ShellState& shell, int code) {
    Platform& p = d.platform;
    ReturnToTextScreen(d, shell);
    if (code == kErrFileNotFound || code == kErrPastEndOfFile) {
        for (const char* line :
             {"SORRY...ONE OR MORE OF THE FOLLOWING FILES", "IS EITHER MISSING OR CORRUPT:", "", "PELKO100.EXE",
              "PELKO100.DAT", "README.DOX", "ORDRFORM.DOX", "", "PROGRAM TERMINATED."})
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
