// Flight on the system map: the frame loop, the two hunters that leave the sun and chase the
// ship, the duel in a bare arena, and the way back beside a planet after a visit.
#include "world/map_flight.h"

#include <cmath>
#include <cstdlib>
#include <numbers>

#include "common/numeric.h"
#include "game/hud.h"
#include "world/colours.h"
#include "world/flight.h"
#include "world/map_screen.h"

namespace pelko {

namespace {

const PlanetEntry& Sun(const Flight& w) { return Sun(w.planets, w.state.System); }

// The hunter's picture, XOR, centred on (x, y): drawing it twice removes it.
void ToggleHunter(Display& d, const Pictures& pictures, const Hunter& h) {
    PutImage(d, kXor, h.x - 11, h.y - 2, pictures.HunterImage);
}

// A point near the ship with a little jitter, so the hunters weave as they chase.
Point HunterAim(Random& random, const ShipState& ship) {
    Point aim;
    aim.x = RoundHalfEven(ship.ShipX - 20 + 40 * random.Next());
    aim.y = RoundHalfEven(ship.ShipY - 15 + 30 * random.Next());
    return aim;
}

// Waiting time of a destroyed or homed hunter: 73 to 148 frames.
int HunterRestState(Random& random) { return RoundHalfEven(-75 - 75 * random.Next()); }

// No duel: the frames are the open map's.
constexpr int kNoDuel = -1;

// The frames of the open map, or of the duel with hunter duelHunter, until the closing
// countdown (begun at `frames`) runs out. The ship's part differs: on the map a lost ship
// waits out the countdown, in the duel the ship flies on through it after the hunter is shot.
void FlyMapFrames(Flight w, int frames, int duelHunter) {
    ShipState& sh = w.ship;
    sh.EndCountdown = frames;
    sh.ShipInPlay = 1;
    DrawHud(w.display, w.state, w.modes, w.ScrollX);
    sh.ShipExtras = 0;
    sh.FlameShown = 0;
    while (sh.EndCountdown > 0) {
        sh.TurnOnlyPass = 0;
        if (duelHunter == kNoDuel) {
            if (sh.ShipInPlay == 0) {
                sh.EndCountdown -= 1;
                PollKeys(w);
                WaitRetrace(w.display, 1);
            } else {
                // Entering a planet sets Planet and ends the loop after this frame.
                FlightFrame(w, FlightWorld::Map);
            }
            if (w.modes.TutorialMode != 1) StepHunters(w);
        } else {
            if (sh.ShipInPlay == 0) sh.EndCountdown -= 1;
            if (sh.ShipIntact == 1) FlightFrame(w, FlightWorld::Map);
            StepDuelHunter(w, duelHunter);
        }
        StepShots(w);
        StepDebris(w.display, w.speaker, w.random, w.debris);
        AnimateBurst(w.display, w.speaker, w.random, w.burst, w.debris);
        StepShots(w);
        WaitRetrace(w.display, 4);
        if (w.modes.HudDirty) DrawHud(w.display, w.state, w.modes, w.ScrollX);
    }
}

}  // namespace

void StartHunters(MapState& m) {
    m.Hunters[0].state = -50;
    m.Hunters[1].state = -90;
}

void FlyMap(Flight w) {
    ShipState& sh = w.ship;
    GameState& s = w.state;
    w.modes.OnMap = 1;
    sh.ShipIntact = 1;
    FlyMapFrames(w, 50, kNoDuel);
    if (s.Planet != 0) {
        SetWayBack(w.state, w.planets, w.headings, s.Planet);
    } else {
        sh.ShipExtras = 0;
        sh.ShipIntact = 0;
        s.ReturnX = kStartX;
        s.ReturnY = kStartY;
        s.ReturnDir = RoundHalfEven(kDirectionCount * 0.25);
    }
    w.modes.OnMap = 0;
}

void StepHunters(Flight w) {
    ShipState& sh = w.ship;
    const PlanetEntry& sun = Sun(w);
    for (int h = 0; h <= 1; ++h) {
        Hunter& hu = w.map.Hunters[h];
        if (hu.state == 1) {
            ToggleHunter(w.display, w.pictures, hu);
            const Point aim = HunterAim(w.random, w.ship);
            hu.x += hu.x < aim.x ? 2 : -2;
            hu.y += hu.y < aim.y ? 1 : -1;
            ToggleHunter(w.display, w.pictures, hu);
            if (sh.ShipIntact == 1) {
                if (std::abs(sh.ShipX - hu.x) <= 32 && std::abs(sh.ShipY - hu.y) < 25) {
                    Duel(w, h);
                    return;
                }
                // One frame in ten it fires, and the other hunter waits for the next frame.
                if (0.9 < w.random.Next()) {
                    LaunchEnemyShot(w.display, w.speaker, w.random, w.shots, w.ship, EnemyShot::MapHunter, hu.x, hu.y);
                    return;
                }
            } else if (std::abs(hu.x - sun.mapX) < 8 && std::abs(hu.y - sun.mapY) < 6) {
                // The ship is gone and its position lies on the sun: the hunter has gone home.
                hu.state = HunterRestState(w.random);
                ToggleHunter(w.display, w.pictures, hu);
            }
        } else if (hu.state < 1 && sh.ShipIntact == 1) {
            hu.state += 1;
            if (hu.state > -3) {
                hu.state = 1;
                hu.x = sun.mapX;
                hu.y = h == 0 ? sun.mapY - 10 : sun.mapY + 10;
                ToggleHunter(w.display, w.pictures, hu);
            }
        }
    }
}

void Duel(Flight w, int h) {
    ShipState& sh = w.ship;
    GameState& s = w.state;
    Display& d = w.display;
    MapState& m = w.map;
    Hunter& hu = m.Hunters[h];
    Hunter& other = m.Hunters[1 - h];

    FillRows(d, 16, 350, 0);
    // No pull in the arena.
    sh.PullX = 0;
    sh.PullY = 0;
    if (other.state == 1) other.state = -1;
    w.modes.InDuel = 1;
    ClearShots(w.display, w.shots, w.debris);
    s.ReturnX = sh.ShipX;
    s.ReturnY = sh.ShipY;

    // The arena's frame: rock, invisible but as solid as the map's planets.
    DrawLine(d, kReplace, kRockColour, 0, 16, 639, 16);
    DrawLine(d, kReplace, kRockColour, 639, 16, 639, 349);
    DrawLine(d, kReplace, kRockColour, 639, 349, 0, 349);
    DrawLine(d, kReplace, kRockColour, 0, 349, 0, 16);

    // The ship on the left, the hunter on the right.
    sh.ShipX = RoundHalfEven(20 + 290 * w.random.Next());
    sh.ShipY = RoundHalfEven(26 + 150 * w.random.Next());
    ComputeShipCorners(w.ship, w.headings);
    DrawShip(w.display, w.ship);
    hu.x = RoundHalfEven(629 - 290 * w.random.Next());
    hu.y = RoundHalfEven(339 - 150 * w.random.Next());
    ToggleHunter(w.display, w.pictures, hu);

    FlyMapFrames(w, 10, h);

    if (other.state == -1) other.state = 1;
    w.modes.InDuel = 0;
    sh.VelX = sh.VelY = 0;
    sh.ShipExtras = 0;
    sh.FlameShown = 0;
    // A hunter that won takes the ship's place on the map and heads home from there.
    if (hu.state == 1) {
        hu.x = s.ReturnX;
        hu.y = s.ReturnY;
    }
    ClearShots(w.display, w.shots, w.debris);
    DrawSystemMap(w);
    if (sh.ShipIntact == 1) {
        sh.ShipX = s.ReturnX;
        sh.ShipY = s.ReturnY;
        ComputeShipCorners(w.ship, w.headings);
        DrawShip(w.display, w.ship);
        sh.ShipInPlay = 1;
    } else {
        // The lost ship's position lies on the sun, where the hunters go home.
        sh.ShipX = Sun(w).mapX;
        sh.ShipY = Sun(w).mapY;
        sh.ShipInPlay = 0;
    }
    sh.EndCountdown = 50;
    // The sun pulls again; the attractor never left it.
    sh.PullX = kPull;
    sh.PullY = kPull;
}

void StepDuelHunter(Flight w, int h) {
    ShipState& sh = w.ship;
    Hunter& hu = w.map.Hunters[h];
    if (hu.state != 1) return;
    ToggleHunter(w.display, w.pictures, hu);
    const Point aim = HunterAim(w.random, w.ship);
    hu.x += hu.x < aim.x ? 4 : -4;
    hu.y += hu.y < aim.y ? 3 : -3;
    ToggleHunter(w.display, w.pictures, hu);
    if (sh.ShipIntact != 1) return;
    if (std::abs(sh.ShipX - hu.x) > 14 || std::abs(sh.ShipY - hu.y) > 6) {
        if (0.8 < w.random.Next())
            LaunchEnemyShot(w.display, w.speaker, w.random, w.shots, w.ship, EnemyShot::DuelHunter, hu.x, hu.y);
    } else {
        // Contact: ship and hunter are both lost.
        ToggleHunter(w.display, w.pictures, hu);
        hu.state = HunterRestState(w.random);
        RemoveShip(w.display, w.ship, w.headings);
        StartDebris(w.display, w.random, w.debris, sh.ShipX, sh.ShipY);
        sh.ShipIntact = 0;
        sh.ShipInPlay = 0;
    }
}

void SetWayBack(GameState& s, const PlanetTable& planets, const HeadingTables& headings, int e) {
    const PlanetEntry& p = planets[s.System + 1][e];
    const PlanetEntry& sun = Sun(planets, s.System);
    const int ddx = sun.mapX - p.mapX;
    const int ddy = p.mapY - sun.mapY;
    if (ddx == 0) {
        s.ReturnDir = RoundHalfEven(kDirectionCount * 0.75);
    } else {
        // The angle is scaled by 32, not by the 40 headings of a half turn: the ship comes
        // back pointing roughly, not exactly, at the sun.
        const int t = RoundHalfEven(std::atan(static_cast<double>(ddy) / ddx) * 32 / std::numbers::pi);
        if (ddy <= 0 && ddx > 0)
            s.ReturnDir = -t;
        else if (ddy > 0 && ddx > 0)
            s.ReturnDir = kDirectionCount - t - 1;
        else
            s.ReturnDir = RoundHalfEven(kDirectionCount * 0.5 - t);
    }
    const Point thrust = headings.ThrustTable[s.ReturnDir];
    s.ReturnX = RoundHalfEven(p.mapX + thrust.x * 0.27);
    s.ReturnY = RoundHalfEven(p.mapY + thrust.y * 0.27);
}

}  // namespace pelko
