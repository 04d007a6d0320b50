// Test fixtures: a fresh game on the headless machine, and helpers to look at the plane.
#pragma once
#include <memory>

#include "platform/headless/headless_platform.h"
#include "program/game.h"

namespace pelko::test {

// A fresh headless machine and game, with the display set up as after start-up's graphics
// step (1280 x 350 plane, start 640, normal clip window, colours 8 and 1 black) and the
// heading tables built.
struct GameFixture {
    explicit GameFixture(HeadlessOptions options = {});
    HeadlessPlatform platform;
    std::unique_ptr<Game> game;
    Game& g() { return *game; }
    Display& d() { return game->display; }
};

}  // namespace pelko::test
