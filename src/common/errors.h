// Ways out of the program: numbered run-time errors, the quit request and the end of the
// program. All unwind to the program entry as exceptions; exactly one error handler decides
// what a run-time error becomes (see shell/error_reports.h).
#pragma once
#include <stdexcept>
#include <string>

namespace pelko {

// Run-time error codes the handlers tell apart.
enum ErrorCode : int {
    kErrOverflow = 6,
    kErrIndexOutOfRange = 9,
    kErrFileNotFound = 53,
    kErrDiskFull = 61,
    kErrPastEndOfFile = 62,
    kErrPermissionDenied = 70,
    kErrDiskNotReady = 71,
    kErrDiskMediaError = 72,
};

// A numbered run-time error, raised by the failed operation and caught by the active handler.
struct RunError : std::runtime_error {
    int code;
    explicit RunError(int c, const std::string& what = "")
        : std::runtime_error(what.empty() ? "run-time error " + std::to_string(c) : what), code(c) {}
};

// The quit key (or Esc at a prompt) was pressed: the program unwinds to its entry, which
// ends it through QuitProgram. The operations that read keys thus never reach the files.
struct QuitRequest {};

// The program ends here (quit key, Esc, the answer N, a failed check, an error report).
// Every end of the program has exit code 0.
struct ProgramEnd {
    int exitCode = 0;
};

}  // namespace pelko
