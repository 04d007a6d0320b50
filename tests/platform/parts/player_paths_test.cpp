// Where the settings file and the screenshots go, by the XDG variables and user-dirs.dirs.
#include <gtest/gtest.h>

#include <ctime>
#include <string>

#include "platform/parts/player_paths.h"

namespace pelko {
namespace {

// SettingsFilePath takes the first argument only when it is an absolute path; an empty, relative
// or null one falls back to the home argument plus .config, and a home that is not absolute gives
// no path at all.
TEST(PlayerPaths, SettingsFileAndPicturesFolderFollowTheXdgRules) {
    EXPECT_EQ(SettingsFilePath("/cfg", "/home/p"), "/cfg/pelko100/settings.ini");
    EXPECT_EQ(SettingsFilePath("", "/home/p"), "/home/p/.config/pelko100/settings.ini");
    EXPECT_EQ(SettingsFilePath("rel/cfg", "/home/p"), "/home/p/.config/pelko100/settings.ini");
    EXPECT_EQ(SettingsFilePath(nullptr, "/home/p"), "/home/p/.config/pelko100/settings.ini");
    EXPECT_FALSE(SettingsFilePath(nullptr, "home").has_value());
    EXPECT_EQ(UserDirsFile(nullptr, "/home/p"), "/home/p/.config/user-dirs.dirs");

    // The comment line and the desktop entry are passed over, and $HOME in the pictures entry is
    // replaced by the home argument, giving /home/p/Bilder.
    const std::string dirs =
        "# written by xdg-user-dirs-update\nXDG_DESKTOP_DIR=\"$HOME/Desktop\"\n"
        "XDG_PICTURES_DIR=\"$HOME/Bilder\"\n";
    // An absolute first argument wins over user-dirs.dirs.
    EXPECT_EQ(ScreenshotFolder("/pics", dirs, "/home/p"), "/pics/pelko100");
    EXPECT_EQ(ScreenshotFolder(nullptr, dirs, "/home/p"), "/home/p/Bilder/pelko100");
    // An absolute pictures entry needs no $HOME, so a null home still gives a folder.
    EXPECT_EQ(ScreenshotFolder("", "XDG_PICTURES_DIR=\"/srv/shots\"\n", nullptr), "/srv/shots/pelko100");
    EXPECT_FALSE(ScreenshotFolder(nullptr, dirs, nullptr).has_value());  // $HOME unknown
    EXPECT_FALSE(ScreenshotFolder("pics", "", "/home/p").has_value());   // the player's folder then
}

TEST(PlayerPaths, ScreenshotNamesCarryTheTimeAndACountWithinASecond) {
    // tm_year counts years since 1900 and tm_mon counts months from zero, which is why the
    // expected name shows 1900 more and one more than these fields.
    std::tm t{};
    t.tm_year = 126;
    t.tm_mon = 11;
    t.tm_mday = 3;
    t.tm_hour = 9;
    t.tm_min = 5;
    t.tm_sec = 7;
    EXPECT_EQ(ScreenshotName(t), "pelko100-2026-12-03-090507.png");
    // A count is added after a dash before .png; without one, the name carries only the time.
    EXPECT_EQ(ScreenshotName(t, 2), "pelko100-2026-12-03-090507-2.png");
}

}  // namespace
}  // namespace pelko
