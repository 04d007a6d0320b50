// The game's icon: the planet of two squares in an eight-pointed star, as the game's planet
// picture draws it, with the player's ship thrusting away from it, drawn for each icon size
// (fewer lines and whole pixels where the icon is small) and as a scalable SVG picture.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace pelko {

// How much of the picture an icon size shows.
enum class IconDetail {
    kTiny,   // 16 px and below: the planet's disc and one square, the ship, one pixel a line
    kSmall,  // up to 32 px: both squares, still one whole pixel a line
    kFull,   // larger: the spokes too, lines as thick as the size allows, smooth edges
};
IconDetail DetailFor(int size);

// The icon drawn at `size` x `size` pixels, RGBA with 8 bits a channel (alpha not
// premultiplied); what is not drawn is transparent.
std::vector<uint8_t> DrawIcon(int size);

// The full picture as an SVG document, 256 units square, the same lines as DrawIcon(256).
std::string IconSvg();

// Writes an 8-bit RGBA PNG; false (and no complete file) when it cannot.
bool WriteRgbaPng(const std::string& path, int width, int height, const std::vector<uint8_t>& rgba);

}  // namespace pelko
