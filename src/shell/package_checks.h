// The package checks at start-up: the keyboard scanner's file and the package files' lengths.
#pragma once
#include <cstdint>

namespace pelko {

class Platform;
struct Display;
struct ShellState;

// The lengths the package files must have, known to the build.
struct PackageLengths {
    uint32_t exe = 0, dat = 0, readme = 0, orderForm = 0;
};

void CheckScannerFile(const ShellState& shell);
void CheckPackageFiles(Platform& machine, const ShellState& shell);
// The handler while the scanner's file is checked: a missing or damaged file is re-created
// from the data file and the program ends; any other error goes to the fatal error report.
[[noreturn]] void ScannerRecovery(Display& d, const ShellState& shell, int code);

}  // namespace pelko
