// The ways out of the program: the error handlers, the reports that end the program, and
// the return to the text screen that every end goes through.
#pragma once

namespace pelko {

struct Shell;

// Which error handler is active; exactly one at any time.
enum class ErrorHandler { FatalErrorReport, ScannerRecovery, ScoreFile };

// The active handler takes a run-time error. Returns only where the handler resumes the
// failed operation (the score file's: a missing file gives the default table).
void HandleRunError(Shell& g, int code);
[[noreturn]] void FatalErrorReport(Shell& g, int code);
// An empty line, "PROGRAM TERMINATED.", an empty line; the program ends.
[[noreturn]] void TerminationBlock(Shell& g);

// The video mode found at entry comes back, on a clear text screen.
void ReturnToTextScreen(Shell& g);
// The program ends here; every end has exit code 0.
[[noreturn]] void EndProgram();

}  // namespace pelko
