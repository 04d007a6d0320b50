// The title: the logo that spins in, the title texts, the zoom-out with its trail, the banner.
#pragma once
#include <array>

#include "display/transform.h"

namespace pelko {

struct Game;

struct TitleState {
    std::array<Point, 42> LogoPoints{};
    std::array<int, 42> LogoPens{};
    std::array<Point, 42> LogoScreenPoints{};
    TransformRecord transform;
};

void PlayTitleZoomIn(Game& g);
void DrawTitleTexts(Game& g);
void PlayTitleZoomOut(Game& g);
// "GET READY !" for 120 retraces, then blanked.
void ShowStartBanner(Game& g);

}  // namespace pelko
