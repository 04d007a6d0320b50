// The player's ship: its state, drift, the flight pass (planet and map variants) and the
// XOR-drawn figures (outline, flame, shield, tractor beam).
#pragma once
#include "shell/headings.h"

namespace pelko {

struct World;

// Bits of ShipExtras.
enum ShipExtra : int { kExtraBeam = 1, kExtraShield = 2 };

struct ShipState {
    int ShipX = 320, ShipY = 30;
    int ShipHeading = 20, PendingHeading = 20;
    int VelX = 0, VelY = 0;
    int StepX = 0, StepY = 0;
    int PullX = 0, PullY = 30;
    int AttractorX = 0, AttractorY = 400;
    int ShipIntact = 1;
    int ShipInPlay = 0;
    int EndCountdown = 0;
    int ShipExtras = 0;
    int FlameShown = 0;
    int TurnOnlyPass = 0;
    int FireLatch = 0;
    Point Nose, RearA, RearB;
};

// Which world the flight pass runs in.
enum class FlightWorld { Planet, Map };

void ComputeShipCorners(World& g);
void DrawShip(World& g);
void DrawFlame(World& g);
void DrawShield(World& g);
void DrawBeam(World& g);
void RemoveShip(World& g);
void DriftStep(World& g);
// The map's move: one step by whole pixels of velocity, bouncing off the edges of the field
// (x 10..630, y 23..340) so that the ship always ends inside it.
void BounceInField(ShipState& s);
void FlightPass(World& g, FlightWorld world);
// DriftStep and up to three flight passes (turning in each, moving once).
void FlightFrame(World& g, FlightWorld world);
// Places a new or returning ship: position, heading, velocity 0, extras off, drawn once.
void PlaceShip(World& g, int x, int y, int heading);

}  // namespace pelko
