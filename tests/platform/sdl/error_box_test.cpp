// The message box that shows the text screen's lines to a player without a terminal.
#include <gtest/gtest.h>

#include "platform/sdl/error_box.h"

namespace pelko {
namespace {

TEST(ErrorBox, ShowsThePrintedLinesOnlyWhenNoTerminalReadsThem) {
    const std::vector<std::string> report = {"", "SORRY...", "COLOR VIDEO REQUIRED...", "", "PROGRAM TERMINATED.", ""};
    EXPECT_EQ(ErrorBoxText(report, false), "SORRY...\nCOLOR VIDEO REQUIRED...\n\nPROGRAM TERMINATED.");
    EXPECT_EQ(ErrorBoxText(report, true), std::nullopt);
    EXPECT_EQ(ErrorBoxText({}, false), std::nullopt) << "a game that ended normally printed nothing";
    EXPECT_EQ(ErrorBoxText({"", "   ", ""}, false), std::nullopt);
    EXPECT_EQ(ErrorBoxText({"                                 RJK"}, false), "                                 RJK");
}

}  // namespace
}  // namespace pelko
