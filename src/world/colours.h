// The colours the world draws in and tells apart when a ship or a shot reads a pixel.
#pragma once

namespace pelko {

// Planet rock, the map's bodies and frames: shown black, but solid to ships and shots.
constexpr int kRockColour = 8;
constexpr int kTerrainColour = 10;
// Explosion dots: never contact for the ship.
constexpr int kDebrisColour = 13;
// A bunker's outline and its hidden inside.
constexpr int kBunkerColour = 12;
constexpr int kBunkerInsideColour = 1;
// A planet saucer's body and feet. The map's hunter shows both colours too, and a shot that
// meets them there is taken for a saucer hit, not a hunter hit.
constexpr int kSaucerColour = 3;
constexpr int kSaucerFeetColour = 14;
// The ship's outline, which the enemies' shots strike.
constexpr int kShipColour = 9;

}  // namespace pelko
