// The program shell's own state: the package folder and the lengths its files must have, the
// video mode that every way out restores, and the error handler that is active.
#pragma once
#include <filesystem>

#include "shell/error_reports.h"
#include "shell/package_checks.h"

namespace pelko {

struct ShellState {
    std::filesystem::path folder = ".";  // where the package files live (the current directory)
    PackageLengths expectedLengths;
    int SavedVideoMode = 3;
    ErrorHandler activeHandler = ErrorHandler::FatalErrorReport;
};

}  // namespace pelko
