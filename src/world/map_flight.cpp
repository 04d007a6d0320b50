// Flight on the system map: the frame loop, the two hunters that leave the sun and chase the
// ship, the duel in a bare arena, and the way back beside a planet after a visit.
#include "world/map_flight.h"

#include <cmath>
#include <cstdlib>
#include <numbers>

#include "common/numeric.h"
#include "world/colours.h"
#include "world/world.h"
#include "game/hud.h"
#include "world/map_screen.h"

namespace pelko {

namespace {

const PlanetEntry& Sun(const World& g) { return Sun(g.planets, g.state.System); }

// The hunter's picture, XOR, centred on (x, y): drawing it twice removes it.
void ToggleHunter(World& g, const Hunter& h) { PutImage(g.display, kXor, h.x - 11, h.y - 2, g.pictures.SaucerImage); }

// A point near the ship with a little jitter, so the hunters weave as they chase.
Point HunterAim(World& g) {
    Point aim;
    aim.x = RoundHalfEven(g.ship.ShipX - 20 + 40 * g.Rnd());
    aim.y = RoundHalfEven(g.ship.ShipY - 15 + 30 * g.Rnd());
    return aim;
}

// Waiting time of a destroyed or homed hunter: 73 to 148 frames.
int HunterRestState(World& g) { return RoundHalfEven(-75 - 75 * g.Rnd()); }

// No duel: the frames are the open map's.
constexpr int kNoDuel = -1;

// The frames of the open map, or of the duel with hunter duelHunter, until the closing
// countdown (begun at `frames`) runs out. The ship's part differs: on the map a lost ship
// waits out the countdown, in the duel the ship flies on through it after the hunter is shot.
void FlyMapFrames(World& g, int frames, int duelHunter) {
    ShipState& sh = g.ship;
    sh.EndCountdown = frames;
    sh.ShipInPlay = 1;
    DrawHud(g);
    sh.ShipExtras = 0;
    sh.FlameShown = 0;
    while (sh.EndCountdown > 0) {
        sh.TurnOnlyPass = 0;
        if (duelHunter == kNoDuel) {
            if (sh.ShipInPlay == 0) {
                sh.EndCountdown -= 1;
                PollKeys(g);
                WaitRetrace(g.display, 1);
            } else {
                // Entering a planet sets Planet and ends the loop after this frame.
                FlightFrame(g, FlightWorld::Map);
            }
            if (g.modes.TutorialMode != 1) StepHunters(g);
        } else {
            if (sh.ShipInPlay == 0) sh.EndCountdown -= 1;
            if (sh.ShipIntact == 1) FlightFrame(g, FlightWorld::Map);
            StepDuelHunter(g, duelHunter);
        }
        StepShots(g);
        StepDebris(g);
        AnimateBurst(g);
        StepShots(g);
        WaitRetrace(g.display, 4);
        if (g.modes.HudDirty) DrawHud(g);
    }
}

}  // namespace

void StartHunters(World& g) {
    g.map.Hunters[0].state = -50;
    g.map.Hunters[1].state = -90;
}

void FlyMap(World& g) {
    ShipState& sh = g.ship;
    GameState& s = g.state;
    g.modes.OnMap = 1;
    sh.ShipIntact = 1;
    FlyMapFrames(g, 50, kNoDuel);
    if (s.Planet != 0) {
        SetWayBack(g, s.Planet);
    } else {
        sh.ShipExtras = 0;
        sh.ShipIntact = 0;
        s.ReturnX = kStartX;
        s.ReturnY = kStartY;
        s.ReturnDir = RoundHalfEven(g.DirectionCount * 0.25);
    }
    g.modes.OnMap = 0;
}

void StepHunters(World& g) {
    ShipState& sh = g.ship;
    const PlanetEntry& sun = Sun(g);
    for (int h = 0; h <= 1; ++h) {
        Hunter& hu = g.map.Hunters[h];
        if (hu.state == 1) {
            ToggleHunter(g, hu);
            const Point aim = HunterAim(g);
            hu.x += hu.x < aim.x ? 2 : -2;
            hu.y += hu.y < aim.y ? 1 : -1;
            ToggleHunter(g, hu);
            if (sh.ShipIntact == 1) {
                if (std::abs(sh.ShipX - hu.x) <= 32 && std::abs(sh.ShipY - hu.y) < 25) {
                    Duel(g, h);
                    return;
                }
                // One frame in ten it fires, and the other hunter waits for the next frame.
                if (0.9 < g.Rnd()) {
                    LaunchEnemyShot(g, EnemyShot::MapHunter, hu.x, hu.y);
                    return;
                }
            } else if (std::abs(hu.x - sun.mapX) < 8 && std::abs(hu.y - sun.mapY) < 6) {
                // The ship is gone and its position lies on the sun: the hunter has gone home.
                hu.state = HunterRestState(g);
                ToggleHunter(g, hu);
            }
        } else if (hu.state < 1 && sh.ShipIntact == 1) {
            hu.state += 1;
            if (hu.state > -3) {
                hu.state = 1;
                hu.x = sun.mapX;
                hu.y = h == 0 ? sun.mapY - 10 : sun.mapY + 10;
                ToggleHunter(g, hu);
            }
        }
    }
}

void Duel(World& g, int h) {
    ShipState& sh = g.ship;
    GameState& s = g.state;
    Display& d = g.display;
    MapState& m = g.map;
    Hunter& hu = m.Hunters[h];
    Hunter& other = m.Hunters[1 - h];

    FillRows(d, 16, 350, 0);
    // No pull in the arena.
    sh.PullX = 0;
    sh.PullY = 0;
    if (other.state == 1) other.state = -1;
    g.modes.InDuel = 1;
    ClearShots(g);
    s.ReturnX = sh.ShipX;
    s.ReturnY = sh.ShipY;

    // The arena's frame: rock, invisible but as solid as the map's planets.
    DrawLine(d, kReplace, kRockColour, 0, 16, 639, 16);
    DrawLine(d, kReplace, kRockColour, 639, 16, 639, 349);
    DrawLine(d, kReplace, kRockColour, 639, 349, 0, 349);
    DrawLine(d, kReplace, kRockColour, 0, 349, 0, 16);

    // The ship on the left, the hunter on the right.
    sh.ShipX = RoundHalfEven(20 + 290 * g.Rnd());
    sh.ShipY = RoundHalfEven(26 + 150 * g.Rnd());
    ComputeShipCorners(g);
    DrawShip(g);
    hu.x = RoundHalfEven(629 - 290 * g.Rnd());
    hu.y = RoundHalfEven(339 - 150 * g.Rnd());
    ToggleHunter(g, hu);

    FlyMapFrames(g, 10, h);

    if (other.state == -1) other.state = 1;
    g.modes.InDuel = 0;
    sh.VelX = sh.VelY = 0;
    sh.ShipExtras = 0;
    sh.FlameShown = 0;
    // A hunter that won takes the ship's place on the map and heads home from there.
    if (hu.state == 1) {
        hu.x = s.ReturnX;
        hu.y = s.ReturnY;
    }
    ClearShots(g);
    DrawSystemMap(g);
    if (sh.ShipIntact == 1) {
        sh.ShipX = s.ReturnX;
        sh.ShipY = s.ReturnY;
        ComputeShipCorners(g);
        DrawShip(g);
        sh.ShipInPlay = 1;
    } else {
        // The lost ship's position lies on the sun, where the hunters go home.
        sh.ShipX = Sun(g).mapX;
        sh.ShipY = Sun(g).mapY;
        sh.ShipInPlay = 0;
    }
    sh.EndCountdown = 50;
    // The sun pulls again; the attractor never left it.
    sh.PullX = kPull;
    sh.PullY = kPull;
}

void StepDuelHunter(World& g, int h) {
    ShipState& sh = g.ship;
    Hunter& hu = g.map.Hunters[h];
    if (hu.state != 1) return;
    ToggleHunter(g, hu);
    const Point aim = HunterAim(g);
    hu.x += hu.x < aim.x ? 4 : -4;
    hu.y += hu.y < aim.y ? 3 : -3;
    ToggleHunter(g, hu);
    if (sh.ShipIntact != 1) return;
    if (std::abs(sh.ShipX - hu.x) > 14 || std::abs(sh.ShipY - hu.y) > 6) {
        if (0.8 < g.Rnd()) LaunchEnemyShot(g, EnemyShot::DuelHunter, hu.x, hu.y);
    } else {
        // Contact: ship and hunter are both lost.
        ToggleHunter(g, hu);
        hu.state = HunterRestState(g);
        RemoveShip(g);
        StartDebris(g, sh.ShipX, sh.ShipY);
        sh.ShipIntact = 0;
        sh.ShipInPlay = 0;
    }
}

void SetWayBack(World& g, int e) {
    GameState& s = g.state;
    const PlanetEntry& p = g.planets[s.System + 1][e];
    const PlanetEntry& sun = Sun(g);
    const int ddx = sun.mapX - p.mapX;
    const int ddy = p.mapY - sun.mapY;
    if (ddx == 0) {
        s.ReturnDir = RoundHalfEven(g.DirectionCount * 0.75);
    } else {
        // The angle is scaled by 32, not by the 40 headings of a half turn: the ship comes
        // back pointing roughly, not exactly, at the sun.
        const int t = RoundHalfEven(std::atan(static_cast<double>(ddy) / ddx) * 32 / std::numbers::pi);
        if (ddy <= 0 && ddx > 0)
            s.ReturnDir = -t;
        else if (ddy > 0 && ddx > 0)
            s.ReturnDir = g.DirectionCount - t - 1;
        else
            s.ReturnDir = RoundHalfEven(g.DirectionCount * 0.5 - t);
    }
    const Point thrust = g.headings.ThrustTable[s.ReturnDir];
    s.ReturnX = RoundHalfEven(p.mapX + thrust.x * 0.27);
    s.ReturnY = RoundHalfEven(p.mapY + thrust.y * 0.27);
}

}  // namespace pelko
