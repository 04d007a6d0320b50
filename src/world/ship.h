// The player's ship: its state, drift, the flight pass (planet and map variants) and the
// XOR-drawn figures (outline, flame, shield, tractor beam).
#pragma once
#include "game/game_state.h"
#include "shell/headings.h"

namespace pelko {

struct Display;
struct Flight;
struct KeyState;
struct Modes;

// The point the planet's pull heads for: far below every planet's surface.
constexpr int kBelowPlanet = 400;

// Bits of ShipExtras.
enum ShipExtra : int { kExtraBeam = 1, kExtraShield = 2 };

// Fuel burnt per flight pass by the thrust and by the shield.
constexpr int kThrustCost = 6;
constexpr int kShieldCost = 7;
// Velocities are kept in 1/200 pixel; a step moves by the whole pixels. Sideways the
// ship never goes faster than kVelocityMax.
constexpr int kVelocityScale = 200;
constexpr int kVelocityMax = 4000;
// The pull per axis and frame: towards the sun on the map, straight down on a planet.
constexpr int kPull = 30;
// The map's field, inside which the ship bounces.
constexpr int kFieldLeft = 10, kFieldRight = 630, kFieldTop = 23, kFieldBottom = 340;

struct ShipState {
    int ShipX = kStartX, ShipY = kStartY;
    int ShipHeading = kStartHeading, PendingHeading = kStartHeading;
    int VelX = 0, VelY = 0;
    int StepX = 0, StepY = 0;
    int PullX = 0, PullY = kPull;
    int AttractorX = 0, AttractorY = kBelowPlanet;
    int ShipIntact = 1;
    int ShipInPlay = 0;
    int EndCountdown = 0;
    int ShipExtras = 0;
    int FlameShown = 0;
    int TurnOnlyPass = 0;
    int FireLatch = 0;
    Point Nose, RearA, RearB;
};

// Towards the sun of the system shown on the map.
void PullTowardsSun(ShipState& s, const PlanetEntry& sun);
// Straight down, towards a point far below the planet's surface.
void PullDown(ShipState& s);

// The turn keys set PendingHeading one heading round; with both held the right turn wins.
void TurnKeys(ShipState& s, const KeyState& keys);
// The thrust key with fuel in the tank: the flame, its tones and the fuel burnt. True when
// the ship thrusts (the caller moves it, or not).
bool BurnThrust(Speaker& speaker, ShipState& ship, GameState& s, Modes& modes, const KeyState& keys);
// The shield drawn for this pass, at its cost in fuel; its tones are the caller's.
void RaiseShield(Display& d, ShipState& ship, GameState& s, Modes& modes);
void PlayShieldTones(Speaker& speaker);
// The fire key fires once per press.
void FireOnPress(Flight w);

// Which world the flight pass runs in.
enum class FlightWorld { Planet, Map };

void ComputeShipCorners(ShipState& s, const HeadingTables& headings);
void DrawShip(Display& d, const ShipState& s);
void DrawFlame(Display& d, const ShipState& s, const HeadingTables& headings);
void DrawShield(Display& d, const ShipState& s);
void DrawBeam(Display& d, const ShipState& s, const HeadingTables& headings);
// The ship's figures XOR-drawn away: beam, shield, flame (kept through a frame's turn-only
// passes) and the outline.
void RemoveShip(Display& d, ShipState& s, const HeadingTables& headings);
// Damping and pull on the velocity; the head-up strip drawn when it is dirty.
void DriftStep(Display& d, ShipState& ship, GameState& s, Modes& modes, int scrollX);
// The map's move: one step by whole pixels of velocity, bouncing off the edges of the field
// (x 10..630, y 23..340) so that the ship always ends inside it.
void BounceInField(ShipState& s);
void FlightPass(Flight w, FlightWorld world);
// DriftStep and up to three flight passes (turning in each, moving once).
void FlightFrame(Flight w, FlightWorld world);
// Places a new or returning ship: position, heading, velocity 0, extras off, drawn once.
void PlaceShip(Display& d, ShipState& s, const HeadingTables& headings, int x, int y, int heading);

}  // namespace pelko
