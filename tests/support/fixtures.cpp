/*
 * Builds the headless machine from the options, then a game on it, and sets up the display and the
 * game's start tables.
 */
#include "tests/support/fixtures.h"

namespace pelko::test {

GameFixture::GameFixture(HeadlessOptions options) : platform(std::move(options)) {
    // The game is made here, after the platform member has been built, because it takes that
    // platform.
    game = std::make_unique<Game>(platform);
    Display& d = game->display;
    SetLogicalScreen(d, 1280, 350);
    d.frame.displayStart = 640;
    SetClipWindow(d, 0, 0, 2000, 350);
    SetPaletteEntry(d, 8, 0);
    SetPaletteEntry(d, 1, 0);
    BuildHeadingTables(game->headings);
    InitPlanetTable(game->planets);
    SetProgramStartValues(game->state);
    StartHunters(game->map);
}

}  // namespace pelko::test
