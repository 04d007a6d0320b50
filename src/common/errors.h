// Ways out of the program: numbered run-time errors and the end of the program.
// Both unwind to the program entry as exceptions; exactly one error handler decides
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

// The program ends here (quit key, Esc, the answer N, a failed check, an error report).
// Every end of the program has exit code 0.
struct ProgramEnd {
    int exitCode = 0;
};

}  // namespace pelko
