// The start-up's adapter and scanner checks, as the player sees them on the text screen.
#include <gtest/gtest.h>

#include "platform/headless/headless_platform.h"
#include "program/program.h"
#include "tests/support/package_folder.h"

namespace pelko {
namespace {

std::vector<std::string> RunWith(HeadlessOptions o, int* status = nullptr) {
    // Any limit the caller set is overridden, so each run stops after at most 100 retraces.
    o.maxRetraces = 100;
    HeadlessPlatform p(o);
    test::PackageFolder folder;
    folder.WriteStandIns();
    ProgramOptions options;
    options.folder = folder.path();
    options.expectedLengths = folder.Lengths();
    int s = RunProgram(p, options);
    if (status) *status = s;
    return p.lines();
}

TEST(StartUpChecks, EachFailedCheckPrintsItsLinesAndTheTerminationBlock) {
    struct Case {
        bool colour, ega, scanner;
        const char* reason;
    } cases[] = {
        {false, false, false, "COLOR VIDEO REQUIRED..."},  // monochrome never gets the EGA message
        {true, false, false, "EGA VIDEO OR BETTER REQUIRED..."},
        {true, true, false, "'KBDSCAN.COM' MUST FIRST BE LOADED..."},
    };
    // Each case passes one more check than the one before, so its reason line belongs to the first
    // check still failing.
    for (const Case& c : cases) {
        HeadlessOptions o;
        o.colour = c.colour;
        o.ega = c.ega;
        o.scanner = c.scanner;
        int status = -1;
        auto lines = RunWith(o, &status);
        EXPECT_EQ(lines, (std::vector<std::string>{"SORRY...", c.reason, "", "PROGRAM TERMINATED.", ""})) << c.reason;
        // A failed check still gives exit status 0.
        EXPECT_EQ(status, 0);
    }
}

}  // namespace
}  // namespace pelko
