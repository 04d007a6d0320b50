// Whole games: the map flight and the planets alternate, lost ships are counted, a completed
// system warps to the next one, and the last ship lost ends in the game-over panel and the
// high-score stage, which starts the next game or ends the program.
#include "program/game_loop.h"

#include <algorithm>

#include "game/high_scores.h"
#include "game/hud.h"
#include "program/game.h"
#include "world/map_screen.h"
#include "world/planet_play.h"

namespace pelko {

namespace {

void StartGame(Game& g) {
    Flight w = FlightParts(g);
    GameState& s = g.state;
    StartHunters(g.map);
    RestorePlanets(g.planets);
    SetClipWindow(g.display, 0, 0, 2000, 350);
    s.OutOfShips = 0;
    SetNewGameValues(s);
    s.PlanetsLeft = 4;
    s.WorthFixed = 0;
    s.ReturnX = kStartX;
    s.ReturnY = kStartY;
    s.ReturnDir = kStartHeading;
    DrawSystemMap(w);
    s.Planet = 0;
}

// Map flights until a planet is entered (true) or the last ship is lost (false).
bool MapPhase(Game& g) {
    Flight w = FlightParts(g);
    GameState& s = g.state;
    ShipState& ship = g.ship;
    for (;;) {
        if (s.Ships < 0) return false;
        ship.ShipIntact = 1;
        PlaceShip(g.display, g.ship, g.headings, s.ReturnX, s.ReturnY, s.ReturnDir);
        PullTowardsSun(ship, Sun(g.planets, s.System));
        ship.ShipInPlay = 1;
        ship.EndCountdown = 50;
        ClearShots(g.display, g.shots, g.debris);
        FlyMap(w);
        // A burst still running belongs to the flight that ended; it never carries over.
        g.burst.active = 0;
        if (ship.ShipIntact == 0) {
            s.Ships -= 1;
            s.Fuel = kFuelFull;
            if (s.Ships < 0) return false;
        }
        if (s.Planet != 0) return true;
    }
}

// The planet entered on the map; false when the last ship was lost there.
bool PlanetPhase(Game& g) {
    Flight w = FlightParts(g);
    GameState& s = g.state;
    ShipState& ship = g.ship;
    if (s.WorthFixed == 0) SetPlanetConstants(s);
    s.FireHold = s.FireHoldBase;
    if (ship.ShipIntact == 1) {
        ShowGetReady(g.display);
        BuildPlanet(g.display, g.speaker, g.random, g.level, g.state, g.definitions, g.pictures);
        s.PlanetOver = 0;
        while (s.PlanetOver != 1) {
            PlaceShip(g.display, g.ship, g.headings, kStartX, kStartY, kStartHeading);
            PullDown(ship);
            ClearShots(g.display, g.shots, g.debris);
            PlayPlanet(w);
            if (s.OutOfShips == 1) return false;
        }
    }
    if (s.PlanetsLeft >= 1) {
        // The next map flight starts beside this planet, where the flight left ReturnX/Y/Dir.
        DrawSystemMap(w);
        s.Planet = 0;
    } else {
        WarpSequence(w);
    }
    return true;
}

// Twenty yellow rings growing around the ship, or the same again to remove them, with three
// tones per ring: a x d + base, b x d + base, c x d + base Hz.
void RingSweep(Display& d, Speaker& speaker, const ShipState& ship, int a, int b, int c, int base) {
    for (int k = 1; k <= 20; ++k) {
        DrawEllipse(d, kXor, 14, ship.ShipX, ship.ShipY, k * 13 / 10, k);
        WaitRetrace(d, 2);
        PlayTones(speaker, {double(a * k + base), double(b * k + base), double(c * k + base)}, 0.2);
    }
}

void DrawGameOver(Display& d, int scrollX) {
    FramedPanel(d, scrollX, 269, 43, 99, 16);
    DrawText(d, kReplace, " GAME OVER ", scrollX + 270, 45, 12, 0, 9);
}

}  // namespace

void RunGame(Game& g) {
    // Each pass is one game; the high-score stage returns only when the player wants another.
    for (;;) {
        StartGame(g);
        while (MapPhase(g) && PlanetPhase(g)) {
        }
        DrawGameOver(g.display, g.ScrollX);
        HighScoreStage(g.display, g.shell, g.ScrollX, g.state, g.scores);
    }
}

void ShowGetReady(Display& d) {
    BlankScreen(d, 1);
    FillRows(d, 17, 350, 0);
    DrawText(d, kReplace, "GET READY !", 275, 20, 12, 0, 8);
}

void WarpSequence(Flight w) {
    Display& d = w.display;
    GameState& s = w.state;
    ShipState& ship = w.ship;
    // The completed system, where only its sun (and a flying hunter) is left.
    DrawSystemMap(w);
    int next = s.System + 1;
    if (s.System == 3) {
        s.Lap = std::min(s.Lap + 1, 2);
        RestorePlanets(w.planets);
        next = 0;
    }
    DrawText(d, kReplace, "Warping To Next System...", 400, 1, 10, 0, 8);
    PlaceShip(w.display, w.ship, w.headings, s.ReturnX, s.ReturnY, s.ReturnDir);
    // The completed planet's burst plays out (it ends after 30 frames; the rest only wait).
    for (int i = 0; i < 33; ++i) {
        AnimateBurst(w.display, w.speaker, w.random, w.burst, w.debris);
        WaitRetrace(d, 4);
    }
    RingSweep(d, w.speaker, ship, 2, 3, 4, 300);
    DrawShip(w.display, w.ship);  // XOR: the ship leaves
    RingSweep(d, w.speaker, ship, 7, 4, 1, 400);
    s.PlanetsLeft = 4;
    s.WorthFixed = 0;
    s.System = next;
    StartHunters(w.map);
    s.ReturnX = kStartX;
    s.ReturnY = kStartY;
    s.ReturnDir = kStartHeading;
    ship.ShipX = kStartX;
    ship.ShipY = kStartY;
    ship.ShipHeading = ship.PendingHeading = kStartHeading;
    ship.VelX = ship.VelY = 0;
    WaitRetrace(d, 60);
    // The head-up strip is kept, and with it the warp text.
    RedrawSystemMap(w);
    s.Planet = 0;
    RingSweep(d, w.speaker, ship, 2, 3, 4, 500);
    ComputeShipCorners(w.ship, w.headings);
    DrawShip(w.display, w.ship);
    RingSweep(d, w.speaker, ship, 7, 4, 1, 600);
    DrawText(d, kReplace, std::string(32, ' '), 400, 1, 10, 0, 8);
    DrawShip(w.display, w.ship);  // the map flight draws it again at its start
}

}  // namespace pelko
