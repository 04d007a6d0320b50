// Package checks at start-up and the two error reports that end the program.
#pragma once
#include <cstdint>

namespace pelko {

struct Game;

// Which error handler is active; exactly one at any time.
enum class ErrorHandler { FatalErrorReport, ScannerRecovery, ScoreFile };

// The lengths the package files must have, known to the build.
struct PackageLengths {
    uint32_t exe = 0, dat = 0, readme = 0, orderForm = 0;
};

void CheckScannerFile(Game& g);
void CheckPackageFiles(Game& g);
[[noreturn]] void ScannerRecovery(Game& g, int code);
[[noreturn]] void FatalErrorReport(Game& g, int code);
// An empty line, "PROGRAM TERMINATED.", an empty line; the program ends.
[[noreturn]] void TerminationBlock(Game& g);

}  // namespace pelko
