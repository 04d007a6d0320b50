// The pictures drawn once at start-up in the hidden half of the plane and captured:
// bunkers, fuel tank, the planet saucer, the map's hunter, sixteen planets and the sun.
#pragma once
#include <array>

#include "display/display.h"

namespace pelko {

struct Pictures {
    ImageBuffer BunkerUpImage, BunkerDownImage, FuelTankImage, PlanetSaucerImage, HunterImage;
    std::array<ImageBuffer, 17> PlanetImage;  // 1..16 used
    ImageBuffer SunImage;
};

// Draws and captures all 22 pictures in their order; leaves the clip window at the sprite box.
void MakePictures(Display& d, Pictures& p);

}  // namespace pelko
