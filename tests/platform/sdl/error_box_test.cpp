// The message box that shows the text screen's lines to a player without a terminal.
#include <gtest/gtest.h>

#include "platform/sdl/error_box.h"
#include "tests/support/game_reports.h"

namespace pelko {
namespace {

TEST(ErrorBox, ShowsThePrintedLinesAndTheFolderOnlyWhenNoTerminalReadsThem) {
    const std::vector<std::string> noColour = {"", "SORRY...", "COLOR VIDEO REQUIRED...", "", "PROGRAM TERMINATED.",
                                               ""};
    // A folder holding only some package files: the game's report as it printed it, and below
    // it the folder it looked in.
    const std::vector<std::string>& missing = test::kMissingFilesReport;
    const struct {
        std::vector<std::string> printed;
        bool terminal;
        std::optional<std::string> want;
    } cases[] = {
        {noColour, false,
         "SORRY...\nCOLOR VIDEO REQUIRED...\n\nPROGRAM TERMINATED.\n\nThe game's folder: /home/anna/games"},
        {missing, false,
         "SORRY...ONE OR MORE OF THE FOLLOWING FILES\nIS EITHER MISSING OR CORRUPT:\n\nPELKO100.EXE\nPELKO100.DAT\n"
         "README.DOX\nORDRFORM.DOX\n\nPROGRAM TERMINATED.\n\nThe game's folder: /home/anna/games"},
        {{"                                 RJK"},
         false,
         "                                 RJK\n\nThe game's folder: /home/anna/games"},
        {noColour, true, std::nullopt},
        {{}, false, std::nullopt},  // a game that ended normally printed nothing
        {{"", "   ", ""}, false, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.printed.empty() ? "(nothing)" : c.printed.size() > 1 ? c.printed[1] : c.printed[0]);
        EXPECT_EQ(ErrorBoxText(c.printed, "/home/anna/games", c.terminal), c.want);
    }
}

}  // namespace
}  // namespace pelko
