// The game's icon, drawn by the game's own drawing code: a planet picture of the system map
// with the player's ship flying past it, then scaled to the icon sizes a desktop asks for.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace pelko {

// A picture in the game's own pixels: colour indexes, each pixel 1.37 times as tall as wide
// on the screen.
struct IconArt {
    int width = 0, height = 0;
    std::vector<uint8_t> pixels;  // width * height colour indexes, row after row
};

// Planet picture `planet` (1..16) as the game draws it at start-up, with the ship drawn at
// heading `heading` (1..80) beside it, cut to the part that is not colour 0.
IconArt DrawIconArt(int planet, int heading);

// The art as a square `size` x `size` RGBA image (8 bits a channel, alpha not premultiplied),
// shown as the screen shows it: colour 0 is transparent, colours 1 and 8 are black as in the
// game, the others are the standard palette's; the 1.37 pixel shape is corrected and the
// art is centred. Each icon pixel is the area-weighted mean of the screen pixels it covers.
std::vector<uint8_t> ScaleIcon(const IconArt& art, int size);

// Writes an 8-bit RGBA PNG; false (and no complete file) when it cannot.
bool WriteRgbaPng(const std::string& path, int width, int height, const std::vector<uint8_t>& rgba);

}  // namespace pelko
