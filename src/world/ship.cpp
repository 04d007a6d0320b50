// The player's ship: corners from the heading tables, the XOR-drawn figures, the drift under
// damping and pull, and the flight pass with its planet and system-map variants.
#include "world/ship.h"

#include <algorithm>
#include <cstdlib>

#include "common/numeric.h"
#include "game/hud.h"
#include "world/bunkers.h"
#include "world/colours.h"
#include "world/flight.h"
#include "world/planet_view.h"
#include "world/planet_width.h"

namespace pelko {

namespace {

constexpr int kFlameColour = 12;
constexpr int kShieldColour = 7;
constexpr int kBeamColour = 3;
constexpr int kTankFuel = 1000;
constexpr int kFuelMax = 9999;
constexpr int kBeamReach = 50;  // rows below the ship searched for terrain
constexpr int kBodyReach = 30;  // the map's sun and planets are entered (or burn) within this distance
// A bounce that comes back into the field does so within a few hundred repeats (a slow
// vertical speed along a side edge takes longest); one that has not by this many never will.
constexpr int kMaxBounceRepeats = 4096;
// Damping per frame: the single-precision 0.98 times the whole-unit velocity, exactly.
constexpr double kDamping = static_cast<double>(0.98f);

Point At(const ShipState& s, const Point& offset) { return {s.ShipX + offset.x, s.ShipY + offset.y}; }

void Thrust(Flight w) {
    ShipState& s = w.ship;
    if (BurnThrust(w.speaker, w.ship, w.state, w.modes, w.keys)) {
        const Point& t = w.headings.ThrustTable[s.ShipHeading];
        s.VelX += t.x;
        s.VelY += t.y;
    }
}

void DestroyShip(Flight w) {
    ShipState& s = w.ship;
    StartDebris(w.display, w.random, w.debris, s.ShipX, s.ShipY);
    s.ShipInPlay = 0;
    s.ShipIntact = 0;
}

// Searches straight down from the ship for terrain; there the beam shows and may catch a tank
// between its two edges. Only a ship with its rear to the ground reaches a tank.
void TractorBeam(Flight w) {
    ShipState& s = w.ship;
    Display& d = w.display;
    for (int y = s.ShipY; y <= s.ShipY + kBeamReach; ++y) {
        if (ReadPixel(d, s.ShipX, y) != kTerrainColour) continue;
        const int bx = FirstTurnX(s.ShipX);
        s.ShipExtras |= kExtraBeam;
        DrawBeam(w.display, w.ship, w.headings);
        const Point& a = w.headings.BeamATable[s.ShipHeading];
        const Point& b = w.headings.BeamBTable[s.ShipHeading];
        LevelState& lv = w.level;
        for (int t = 1; t <= lv.TankCount; ++t) {
            FuelTank& tank = lv.FuelTanks[t];
            if (tank.state <= 0) continue;
            const int ra = (s.ShipY + a.y) - tank.y, rb = (s.ShipY + b.y) - tank.y;
            if (ra > 0 && ra < 34 && rb > 0 && rb < 34 && bx + a.x < tank.x && tank.x < bx + b.x) {
                w.state.Fuel += kTankFuel;
                if (w.state.Fuel > kFuelMax) w.state.Fuel = kFuelMax;
                tank.state = 0;
                PutImage(d, kXor, tank.x - 8, tank.y - 3, w.pictures.FuelTankImage);
                break;
            }
        }
        return;
    }
}

// Move, leave through the top or bottom, pan, thrust. False when the ship has left the planet.
bool PlanetMove(Flight w) {
    ShipState& s = w.ship;
    s.StepX = s.VelX / kVelocityScale;
    s.StepY = s.VelY / kVelocityScale;
    if (s.StepX != 0 || s.StepY != 0) w.modes.HudDirty = 1;
    s.ShipX += s.StepX;
    s.ShipY += s.StepY;
    if (s.ShipY > 340) {
        s.ShipY = 340;
        s.VelY = 0;
    }
    if (s.ShipY < 23 || s.ShipY > 335) {
        s.VelY = 0;
        s.ShipInPlay = 0;
        s.EndCountdown = 0;
        return false;
    }
    if (s.ShipX > w.ScrollX + kPanBandRight || s.ShipX < w.ScrollX + kPanBandLeft) PanView(w);
    Thrust(w);
    return true;
}

}  // namespace

// The map is one screen: a step that would leave it reflects the velocity on that axis and
// applies both components again, so the ship comes back displaced along the other axis.
// Near a corner, or for a ship outside the field, those repeats can go on for ever (each
// axis keeps reflecting while the other runs away); such a move instead takes one step and
// turns the velocity back into the field on every axis it left, stopping at the edge.
void BounceInField(ShipState& s) {
    long long x = s.ShipX, y = s.ShipY, vx = s.VelX, vy = s.VelY, stepX = 0, stepY = 0;
    for (int repeats = 0; repeats <= kMaxBounceRepeats; ++repeats) {
        stepX = vx / kVelocityScale;
        stepY = vy / kVelocityScale;
        x += stepX;
        y += stepY;
        if (y > kFieldBottom || y < kFieldTop) {
            vy = -vy;
        } else if (x > kFieldRight || x < kFieldLeft) {
            vx = -vx;
        } else {
            s.ShipX = static_cast<int>(x);
            s.ShipY = static_cast<int>(y);
            s.VelX = static_cast<int>(vx);
            s.VelY = static_cast<int>(vy);
            s.StepX = static_cast<int>(stepX);
            s.StepY = static_cast<int>(stepY);
            return;
        }
    }
    s.StepX = s.VelX / kVelocityScale;
    s.StepY = s.VelY / kVelocityScale;
    const long long nx = static_cast<long long>(s.ShipX) + s.StepX;
    const long long ny = static_cast<long long>(s.ShipY) + s.StepY;
    if (nx < kFieldLeft) s.VelX = std::abs(s.VelX);
    if (nx > kFieldRight) s.VelX = -std::abs(s.VelX);
    if (ny < kFieldTop) s.VelY = std::abs(s.VelY);
    if (ny > kFieldBottom) s.VelY = -std::abs(s.VelY);
    s.ShipX = static_cast<int>(std::clamp<long long>(nx, kFieldLeft, kFieldRight));
    s.ShipY = static_cast<int>(std::clamp<long long>(ny, kFieldTop, kFieldBottom));
}

namespace {

void MapMove(Flight w) {
    BounceInField(w.ship);
    Thrust(w);
}

// Any colour but black and debris under a corner ends the run; touching a bunker outline or
// rock first rams the bunkers within reach. False when the ship was destroyed.
bool PlanetContact(Flight w, int c1, int c2, int c3) {
    const int c = c1 | c2 | c3;
    if (c == 0 || c == kDebrisColour) return true;
    auto rams = [](int colour) { return colour == kBunkerColour || colour == kRockColour; };
    if (rams(c1) || rams(c2) || rams(c3)) RamTargets(w);
    DestroyShip(w);
    return false;
}

// On the map only the bodies' colour counts: the sun burns the ship, a planet is entered.
// False when the run ended.
bool MapContact(Flight w, int c1, int c2, int c3) {
    if (c1 != kRockColour && c2 != kRockColour && c3 != kRockColour) return true;
    ShipState& s = w.ship;
    const auto& system = w.planets[w.state.System + 1];
    const PlanetEntry& sun = Sun(w.planets, w.state.System);
    if (Distance(s.ShipX, s.ShipY, sun.mapX, sun.mapY) < kBodyReach) {
        DestroyShip(w);
        return false;
    }
    for (int e = 1; e <= 4; ++e) {
        if (Distance(s.ShipX, s.ShipY, system[e].mapX, system[e].mapY) < kBodyReach) {
            w.state.Planet = e;
            s.ShipInPlay = 0;
            s.EndCountdown = 0;
            return false;
        }
    }
    return true;
}

void PlanetDraw(Flight w) {
    ShipState& s = w.ship;
    DrawShip(w.display, w.ship);
    if (w.keys.KeyShield) {
        if (w.state.Fuel > 0) RaiseShield(w.display, w.ship, w.state, w.modes);
        PlayShieldTones(w.speaker);
        TractorBeam(w);
    }
    if (s.FlameShown) DrawFlame(w.display, w.ship, w.headings);
    FireOnPress(w);
}

void MapDraw(Flight w) {
    ShipState& s = w.ship;
    if (s.FlameShown) DrawFlame(w.display, w.ship, w.headings);
    DrawShip(w.display, w.ship);
    FireOnPress(w);
    if (!w.keys.KeyShield) {
        s.ShipExtras = 0;
    } else if (w.state.Fuel > 0) {
        RaiseShield(w.display, w.ship, w.state, w.modes);
        PlayShieldTones(w.speaker);
    }
}

}  // namespace

void PullTowardsSun(ShipState& s, const PlanetEntry& sun) {
    s.PullX = kPull;
    s.PullY = kPull;
    s.AttractorX = sun.mapX;
    s.AttractorY = sun.mapY;
}

void PullDown(ShipState& s) {
    s.PullX = 0;
    s.PullY = kPull;
    s.AttractorX = 0;
    s.AttractorY = kBelowPlanet;
}

void TurnKeys(ShipState& s, const KeyState& k) {
    if (k.KeyLeft) {
        s.PendingHeading = s.ShipHeading - 1;
        if (s.PendingHeading < 1) s.PendingHeading = kDirectionCount;
    }
    if (k.KeyRight) {
        s.PendingHeading = s.ShipHeading + 1;
        if (s.PendingHeading > kDirectionCount) s.PendingHeading = 1;
    }
}

bool BurnThrust(Speaker& speaker, ShipState& ship, GameState& s, Modes& modes, const KeyState& keys) {
    if (s.Fuel <= 0 || !keys.KeyThrust) return false;
    PlayTones(speaker, {50, 70, 70, 80, 50, 60, 70, 80}, 0.15);
    modes.HudDirty = 1;
    ship.FlameShown = 1;
    s.Fuel -= kThrustCost;
    return true;
}

void RaiseShield(Display& d, ShipState& ship, GameState& s, Modes& modes) {
    DrawShield(d, ship);
    s.Fuel -= kShieldCost;
    ship.ShipExtras = kExtraShield;
    modes.HudDirty = 1;
}

void PlayShieldTones(Speaker& speaker) { PlayTones(speaker, {500, 300, 400, 200}, 0.15); }

void FireOnPress(Flight w) {
    ShipState& s = w.ship;
    if (w.keys.KeyFire) {
        if (s.FireLatch == 0) {
            FirePlayerShot(w.display, w.speaker, w.shots, w.ship, w.headings, w.modes);
            s.FireLatch = 1;
        }
    } else {
        s.FireLatch = 0;
    }
}

void ComputeShipCorners(ShipState& s, const HeadingTables& t) {
    s.Nose = At(s, t.NoseTable[s.ShipHeading]);
    s.RearA = At(s, t.RearATable[s.ShipHeading]);
    s.RearB = At(s, t.RearBTable[s.ShipHeading]);
}

void DrawShip(Display& d, const ShipState& s) {
    DrawLine(d, kXor, kShipColour, s.Nose.x, s.Nose.y, s.RearA.x, s.RearA.y);
    DrawLine(d, kXor, kShipColour, s.RearA.x, s.RearA.y, s.RearB.x, s.RearB.y);
    DrawLine(d, kXor, kShipColour, s.RearB.x, s.RearB.y, s.Nose.x, s.Nose.y);
    // Each corner ends two lines, which cancel there under XOR: light it again.
    PlotPixel(d, kXor, kShipColour, s.Nose.x, s.Nose.y);
    PlotPixel(d, kXor, kShipColour, s.RearA.x, s.RearA.y);
    PlotPixel(d, kXor, kShipColour, s.RearB.x, s.RearB.y);
}

void DrawFlame(Display& d, const ShipState& s, const HeadingTables& headings) {
    const Point e = At(s, headings.ExhaustTable[s.ShipHeading]);
    DrawLine(d, kXor, kFlameColour, e.x, e.y, s.RearA.x, s.RearA.y);
    DrawLine(d, kXor, kFlameColour, e.x, e.y, s.RearB.x, s.RearB.y);
    PlotPixel(d, kXor, kFlameColour, e.x, e.y);
}

void DrawShield(Display& d, const ShipState& s) {
    DrawEllipse(d, kXor, kShieldColour, s.ShipX, s.ShipY, 10, 7);
    // The ellipse writes its four axis points twice, cancelling them: light them again.
    PlotPixel(d, kXor, kShieldColour, s.ShipX + 10, s.ShipY);
    PlotPixel(d, kXor, kShieldColour, s.ShipX - 10, s.ShipY);
    PlotPixel(d, kXor, kShieldColour, s.ShipX, s.ShipY - 7);
    PlotPixel(d, kXor, kShieldColour, s.ShipX, s.ShipY + 7);
}

void DrawBeam(Display& d, const ShipState& s, const HeadingTables& headings) {
    const Point a = At(s, headings.BeamATable[s.ShipHeading]);
    const Point b = At(s, headings.BeamBTable[s.ShipHeading]);
    DrawLine(d, kXor, kBeamColour, s.RearA.x, s.RearA.y, a.x, a.y);
    DrawLine(d, kXor, kBeamColour, s.RearB.x, s.RearB.y, b.x, b.y);
}

void RemoveShip(Display& d, ShipState& s, const HeadingTables& headings) {
    if (s.ShipExtras & kExtraBeam) DrawBeam(d, s, headings);
    if (s.ShipExtras & kExtraShield) DrawShield(d, s);
    s.ShipExtras = 0;
    if (s.FlameShown) {
        DrawFlame(d, s, headings);
        // The second and third pass of a frame keep the flame of the frame's thrust.
        if (!s.TurnOnlyPass) s.FlameShown = 0;
    }
    DrawShip(d, s);
}

void DriftStep(Display& d, ShipState& s, GameState& state, Modes& modes, int scrollX) {
    s.VelX = RoundHalfEven(s.VelX * kDamping);
    s.VelY = RoundHalfEven(s.VelY * kDamping);
    // The pull is a fixed amount per axis, and stops within 10 pixels of the attractor.
    if (std::abs(s.ShipX - s.AttractorX) > 10) s.VelX += s.AttractorX < s.ShipX ? -s.PullX : s.PullX;
    if (std::abs(s.ShipY - s.AttractorY) > 10) s.VelY += s.AttractorY < s.ShipY ? -s.PullY : s.PullY;
    if (s.VelX > kVelocityMax) s.VelX = kVelocityMax;
    if (s.VelX < -kVelocityMax) s.VelX = -kVelocityMax;
    if (modes.HudDirty) DrawHud(d, state, modes, scrollX);
}

void FlightPass(Flight w, FlightWorld world) {
    ShipState& s = w.ship;
    PollKeys(w);
    RemoveShip(w.display, w.ship, w.headings);
    TurnKeys(w.ship, w.keys);
    // Moving and thrust use the heading before this pass's turn.
    if (!s.TurnOnlyPass) {
        if (world == FlightWorld::Planet) {
            if (!PlanetMove(w)) return;
        } else {
            MapMove(w);
        }
    }
    s.ShipHeading = s.PendingHeading;
    ComputeShipCorners(w.ship, w.headings);
    // The ship is removed now, so the corners read only the world.
    Display& d = w.display;
    const int c1 = ReadPixel(d, s.Nose.x, s.Nose.y);
    const int c2 = ReadPixel(d, s.RearA.x, s.RearA.y);
    const int c3 = ReadPixel(d, s.RearB.x, s.RearB.y);
    if (world == FlightWorld::Planet) {
        if (!PlanetContact(w, c1, c2, c3)) return;
        PlanetDraw(w);
    } else {
        if (!MapContact(w, c1, c2, c3)) return;
        MapDraw(w);
    }
}

void FlightFrame(Flight w, FlightWorld world) {
    ShipState& s = w.ship;
    // In a duel the ship keeps flying through the closing frames after the hunter is shot,
    // so there only the ship's loss stops the passes.
    auto flying = [&] { return s.ShipIntact == 1 && (s.ShipInPlay == 1 || w.modes.InDuel == 1); };
    DriftStep(w.display, w.ship, w.state, w.modes, w.ScrollX);
    s.TurnOnlyPass = 0;
    FlightPass(w, world);
    if (flying()) {
        s.TurnOnlyPass = 1;
        FlightPass(w, world);
        if (flying()) FlightPass(w, world);
    }
    s.TurnOnlyPass = 0;
}

void PlaceShip(Display& d, ShipState& s, const HeadingTables& headings, int x, int y, int heading) {
    s.ShipX = x;
    s.ShipY = y;
    s.ShipHeading = s.PendingHeading = heading;
    s.VelX = s.VelY = 0;
    s.ShipExtras = 0;
    s.FlameShown = 0;
    ComputeShipCorners(s, headings);
    DrawShip(d, s);
}

}  // namespace pelko
