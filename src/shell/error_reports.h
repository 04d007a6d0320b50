// The ways out of the program: the error handlers, the reports that end the program, and
// the return to the text screen that every end goes through.
#pragma once

namespace pelko {

class Platform;
struct Display;
struct ScoreTable;
struct ShellState;

// Which error handler is active; exactly one at any time.
enum class ErrorHandler { FatalErrorReport, ScannerRecovery, ScoreFile };

// The active handler takes a run-time error. Returns only where the handler resumes the
// failed operation (the score file's: a missing file gives the default table).
void HandleRunError(Display& d, const ShellState& shell, ScoreTable& scores, int code);
[[noreturn]] void FatalErrorReport(Display& d, const ShellState& shell, int code);
// An empty line, "PROGRAM TERMINATED.", an empty line; the program ends.
[[noreturn]] void TerminationBlock(Platform& machine);

// The video mode found at entry comes back, on a clear text screen.
void ReturnToTextScreen(Display& d, const ShellState& shell);
// The program ends here; every end has exit code 0.
[[noreturn]] void EndProgram();

}  // namespace pelko
